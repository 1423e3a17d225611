/*
 * Defines the water calculator form with its caption, and its global pointer, null until set.
 */
#include "water/water_window.h"

TTITH2O* TITH2O = nullptr;

TTITH2O::TTITH2O() : vcl::Form("TTITH2O") { set_caption("CALCOLO tubi acqua"); }

#include "air/duct_window.h"

TTITUNO* TITUNO = nullptr;

TTITUNO::TTITUNO() : vcl::Form("TTITUNO") { set_caption("CALCOLO CANALI"); }

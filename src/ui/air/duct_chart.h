// The loss chart of the duct chosen in the duct window.
#pragma once

#include <cstdint>

#include "air/duct_archive.h"

// Shows the chart window with the duct chart painter for duct `code` of the archive,
// which outlives the window, with the ducts' `roughness` (micron).
void show_duct_chart(const DuctArchive& archive, double roughness, std::uint16_t code);
// Draws the chart of duct `code` inside a drawing of the chart window.
void duct_chart_painter(const DuctArchive& archive, double roughness, std::uint16_t code);

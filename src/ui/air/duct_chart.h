// The loss chart of the duct chosen in the duct window.
#pragma once

#include <cstdint>

// Shows the chart window with the duct chart painter for duct `code`.
void show_duct_chart(std::uint16_t code);
// Draws the chart of duct `code` inside a drawing of the chart window.
void duct_chart_painter(std::uint16_t code);

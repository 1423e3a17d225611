// The loss chart of the duct chosen in the duct window.
#pragma once

#include <cstdint>

// Registers the duct chart painter for duct `code` and shows the chart window.
void show_duct_chart(std::uint16_t code);
// Draws the chart of chart_duct inside a drawing of the chart window.
void duct_chart_painter();

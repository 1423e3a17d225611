// The loss chart of the duct chosen in the duct window.
#pragma once

#include <cstdint>

// Shows the chart window with the chart of duct `code`.
void show_duct_chart(std::uint16_t code);

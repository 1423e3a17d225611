// Where output goes, shared by the plot layer and the report viewer: 0 the screen,
// 1 the printer (only while a print job runs). And the outer size of the
// full-screen window last shown, stored by the report viewer and the chart window.
#pragma once

#include <cstdint>

extern std::uint8_t output_device;
extern std::uint16_t display_width;
extern std::uint16_t display_height;

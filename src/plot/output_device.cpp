#include "plot/output_device.h"

std::uint8_t output_device = 0;
std::uint16_t display_width = 0;
std::uint16_t display_height = 0;

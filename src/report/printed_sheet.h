// Report lines on a printed sheet: the fixed-pitch face they are printed in and its
// size on a sheet (the sheet, its line spacing and its footer are the base's).
#pragma once

#include <cstddef>

#include "base/paper_sheet.h"

// Report lines are printed in a fixed-pitch face, as the report grid shows them.
inline constexpr const char* PRINT_FIXED_FONT_NAME = "COURIER NEW";
inline constexpr int PRINT_FIXED_POINTS = 10;

// Points of the fixed-pitch face for report lines of up to `longest` characters:
// 10, or less when such a line would not fit the sheet's width (at least 1).
int report_print_points(const PrintedSheet& sheet, std::size_t longest);

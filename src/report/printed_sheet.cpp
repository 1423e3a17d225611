#include "report/printed_sheet.h"

#include <algorithm>
#include <cmath>

namespace {

// Width of a fixed-pitch character in ems.
constexpr double kFixedAdvance = 0.6;

}  // namespace

int report_print_points(const PrintedSheet& sheet, std::size_t longest) {
  if (longest == 0 || sheet.dpi <= 0) return PRINT_FIXED_POINTS;
  // One character is 0.6 em wide: points = width in points / (0.6 x characters).
  const double width_points = static_cast<double>(sheet.width) * 72.0 / sheet.dpi;
  const double fits = std::floor(width_points / (kFixedAdvance * static_cast<double>(longest)));
  return static_cast<int>(std::clamp(fits, 1.0, static_cast<double>(PRINT_FIXED_POINTS)));
}

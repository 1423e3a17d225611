#include "plot/chart_ticks.h"

#include <algorithm>
#include <cmath>

#include "base/arithmetic.h"

namespace {

// Whole numbers up to this size are exact in a double, so a tick's place in the
// 1-2-5 intervals can be found from its value in steps.
constexpr double kExactWhole = 9007199254740992.0;  // 2^53

}  // namespace

std::int64_t chart_tick_count(double lo, double hi, double step) {
  const double steps = checked_div(hi - lo, step);
  // The ends are whole steps apart; the quotient is rounded to that whole number,
  // so that a last step that comes out as 20.999999 is not lost.
  if (!(std::fabs(steps) <= static_cast<double>(CHART_MAX_TICKS))) throw ArithmeticError(kOverflow);
  return std::llround(steps);
}

bool LabelSeries::has_label(std::int64_t tick) const {
  if (!by_value) return tick % every == 0;
  return std::fmod(first_multiple + static_cast<double>(tick), static_cast<double>(every)) == 0;
}

std::vector<LabelSeries> chart_label_series(double step, double first_multiple,
                                            std::int64_t count) {
  std::vector<LabelSeries> series{{2, false, first_multiple}};
  const bool by_value = std::fabs(first_multiple) < kExactWhole;
  // Intervals of 1, 2 and 5 times a power of ten that are a whole number of steps,
  // from the decade of the step up; an axis is at most CHART_MAX_TICKS steps long.
  const int decade = static_cast<int>(std::floor(std::log10(step)));
  for (int d = decade; d <= decade + 4; ++d) {
    for (double mantissa : {1.0, 2.0, 5.0}) {
      const double every = mantissa * std::pow(10.0, d) / step;
      const double whole = std::round(every);
      if (!(whole > 2 && whole <= static_cast<double>(count) &&
            std::fabs(every - whole) <= 1e-6 * whole))
        continue;
      series.push_back({static_cast<std::int64_t>(whole), by_value, first_multiple});
    }
  }
  // The sparsest series labels only the start of the axis.
  series.push_back({std::max<std::int64_t>(count + 1, 3), false, first_multiple});
  return series;
}

bool label_boxes_clash(const LabelBox& a, const LabelBox& b, double gap_x, double gap_y) {
  return a.left < b.right + gap_x && b.left < a.right + gap_x && a.bottom < b.top + gap_y &&
         b.bottom < a.top + gap_y;
}

// The ticks of a chart axis and the ticks that carry a label, and the boxes that
// keep the labels and titles of a chart apart. Pure arithmetic: the line chart
// measures the texts and draws.
#pragma once

#include <cstdint>
#include <vector>

enum class ChartAxis { X, Y };

// An axis's tick step and its ends, whole multiples of the step.
struct ChartRange {
  double step;
  double lo;
  double hi;
};

// An axis never has more ticks than this (its step gives 20 to 50 of them).
inline constexpr std::int64_t CHART_MAX_TICKS = 100;

// The number of steps from lo to hi, both whole multiples of step. Raises the
// overflow fault when it is not a number or beyond CHART_MAX_TICKS.
std::int64_t chart_tick_count(double lo, double hi, double step);

// The ticks that carry a label. The first series labels every second tick counted
// from the start of the axis; sparser ones label the ticks whose value is a whole
// multiple of a 1-2-5 interval (every * step), so that the labels stay round.
struct LabelSeries {
  std::int64_t every = 2;
  bool by_value = false;
  double first_multiple = 0;  // the value of tick 0 in steps, a whole number

  bool has_label(std::int64_t tick) const;
};

// The series to try in turn, from every second tick to sparser ones; the last
// one labels at most one tick of the count + 1.
std::vector<LabelSeries> chart_label_series(double step, double first_multiple, std::int64_t count);

// A text's box in device units, y upward.
struct LabelBox {
  double left, bottom, right, top;
};

// Whether two boxes come closer than gap_x side by side or gap_y one above the other.
bool label_boxes_clash(const LabelBox& a, const LabelBox& b, double gap_x, double gap_y);

// The layout of a line chart on a device: its origin and world window, the ticks of
// each axis, which ticks carry a label, where each label goes, and the titles as
// shown. Label texts are measured on the device, and labels are thinned to round
// intervals or left out so that no two labels, nor a label and a title, overlap.
// Laying out changes nothing: it returns the chart as it will be drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plot/chart_value.h"
#include "plot/chart_ticks.h"
#include "plot/plot_context.h"
#include "plot/plot_device.h"

// One axis as laid out: its rounded ends in steps, its ticks and where they lie.
struct AxisTicks {
  ChartAxis which;
  double lo, step;
  double first_multiple;  // lo / step, a whole number
  std::int64_t count;     // ticks 0..count
  double scale;           // device units per world unit

  // Raises the overflow fault for an axis of more than CHART_MAX_TICKS steps.
  AxisTicks(ChartAxis axis, const ChartRange& range);

  // The tick's value, from its whole number of steps so that no rounding adds up.
  double value(std::int64_t i) const;
  // Device distance of tick i from the axis start.
  double offset(std::int64_t i) const { return static_cast<double>(i) * step * scale; }
};

// A label ready to draw: its tick, its text and its box.
struct TickLabel {
  std::int64_t tick;
  std::string text;
  LabelBox box;
};

// The chart as laid out and drawn by its two axes and its curves.
struct ChartLayout {
  AxisTicks x, y;
  LabelSeries x_series, y_series;
  std::vector<TickLabel> x_labels, y_labels;
  std::string x_title;  // as shown: cut to 8 characters
  std::string y_title;
  int x_title_length;  // the x title's length before it is cut to 8 characters
  // Layout lengths in device units.
  double tick_length;   // 0.5 character heights
  double arrow_unit;    // one character width
  double label_column;  // label_column_chars character widths
  WorldWindow window;   // origin, world ranges and scales
};

// Lays the chart out on the device for axes whose ranges are already rounded (x, y)
// and whose titles are already cut to 10 characters.
ChartLayout plan_chart(const PlotContext& ctx, const ChartAxes& axes, const ChartRange& x,
                       const ChartRange& y);

// The label of a tick, or nullptr when the tick has none.
const TickLabel* label_at(const std::vector<TickLabel>& labels, std::int64_t tick);

// A chart as a value: what the chart window shows and prints, built from computed
// points by pure functions and drawn on any device by draw_chart (line_chart.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "plot/chart_points.h"

// The two axes of a line chart: their titles and the ranges they must cover (the
// ends are rounded to whole tick steps when the chart is laid out).
struct ChartAxes {
  std::string x_title;  // at most 10 characters are kept, 8 of the x title shown
  std::string y_title;
  double x_min = 0, y_min = 0, x_max = 0, y_max = 0;
  // Label columns of width label_column_chars character widths left of the y axis.
  std::uint8_t label_columns = 0;
  double label_column_chars = 9;
  double origin_rows = 4;  // the x axis height in character heights
  // The y axis goes on past y_max up to a tick that carries a label, so that a point at
  // y_max stands below a label and the axis's end (its mark and label whole).
  bool y_label_above = false;
};

// A line in world units: straight lines joining its points in order.
struct ChartCurve {
  std::vector<double> x;
  std::vector<double> y;
};

// A small square at a point of a curve with a label beside it (world units).
struct ChartMark {
  double x = 0.0;
  double y = 0.0;
  std::string label;
};

struct ChartSpec {
  std::string caption;  // the chart window's caption; empty keeps the window's own
  // Printed on the line above the footer, the footer then carrying what the caption says
  // before it: a caption too long for the footer line given in two parts. Empty: none.
  std::string note;
  // Without axes nothing is drawn: the window shows an empty sheet.
  std::optional<ChartAxes> axes;
  std::vector<ChartCurve> curves;
  std::vector<ChartMark> marks;
};

// The curve through points 1..count of a point array (at most CHART_MAX_POINTS).
ChartCurve chart_curve_of(std::uint16_t count, const ChartPoints& xs, const ChartPoints& ys);

// A loss chart: flow in m3/h against the loss in Pa, one label column, the curve
// through points 1..count, its axes spanning the first and the last point.
ChartSpec loss_chart_spec(std::string caption, std::uint16_t count, const ChartPoints& xs,
                          const ChartPoints& ys);

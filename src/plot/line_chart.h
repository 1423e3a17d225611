// The line chart: one x-y chart with linear axes drawn through the plot device
// layer, so that the same chart appears on screen and on paper. The axis ends are
// rounded to a tick step taken from a 1-2-5 table; the chart is laid out in
// character cells of the current device.
//
// Calling order, inside a drawing (between plot_begin and plot_end):
// chart_label_columns := 1; chart_setup; one chart_curve per curve.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "plot/chart_points.h"

enum class ChartAxis { X, Y };

// Label columns of width label_column left of the y axis; callers set 1.
extern std::uint8_t chart_label_columns;
// Axis titles, at most 10 characters (the x title is cut to 8 when its axis is drawn).
extern std::string chart_x_title;
extern std::string chart_y_title;
// Tick steps in world units.
extern double chart_x_step;
extern double chart_y_step;
// Layout lengths in device units, set by chart_setup.
extern double tick_length;   // 0.5 character heights
extern double arrow_unit;    // one character width
extern double label_column;  // label_column_chars character widths
// Layout factors, set at start: the label column in character widths and the x
// axis height in character heights.
extern double label_column_chars;
extern double origin_rows;

// The 1-2-5 series from 0.00001 to 100000000, indexes 1 to 40 (entry 0 unused).
extern const std::array<double, 41> chart_step_table;

struct ChartRange {
  double step;
  double lo;
  double hi;
};

// Start values of the chart unit.
void line_chart_start();

// The tick step for the span |hi - lo| (a twentieth of the table value at or below
// it, the 1-2-5 series going on beyond the table) and lo rounded down, hi rounded
// up to whole steps.
ChartRange chart_nice_range(double lo, double hi);

// The label of a tick value on an axis, with that axis's current step: the value
// with the decimals the step needs, without trailing zeros; in exponent form when
// that is shorter than a text of more than 7 characters.
std::string chart_label_text(ChartAxis axis, double value);

// Stores the titles, rounds the ranges, lays the chart out and draws both axes.
// Labels are measured on the current device and thinned so that no two of them,
// nor a label and a title, overlap.
void chart_setup(const std::string& x_title, const std::string& y_title, double x_min, double y_min,
                 double x_max, double y_max);

// One curve in world units: straight lines joining points 1..count (at most 22).
void chart_curve(std::uint16_t count, const ChartPoints& xs, const ChartPoints& ys);
// One curve of any number of points in world units (xs[i], ys[i] from index 0): the
// same straight lines, for a curve that may hold more than 22 points.
void chart_polyline(const std::vector<double>& xs, const std::vector<double>& ys);

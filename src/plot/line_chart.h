// The line chart: one x-y chart with linear axes drawn through the plot device
// layer, so that the same chart appears on screen and on paper. The axis ends are
// rounded to a tick step taken from a 1-2-5 table; the chart is laid out in
// character cells of the device it is drawn on.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "plot/chart_layout.h"
#include "plot/chart_points.h"
#include "plot/chart_value.h"
#include "plot/plot_context.h"

// The 1-2-5 series from 0.00001 to 100000000, indexes 1 to 40 (entry 0 unused).
extern const std::array<double, 41> chart_step_table;

// The tick step for the span |hi - lo| (a twentieth of the table value at or below
// it, the 1-2-5 series going on beyond the table) and lo rounded down, hi rounded
// up to whole steps.
ChartRange chart_nice_range(double lo, double hi);

// The label of a tick value on an axis whose tick step is `step`: the value with
// the decimals the step needs, without trailing zeros; in exponent form when that
// is shorter than a text of more than 7 characters.
std::string chart_label_text(double step, double value);

// Cuts the titles to 10 characters, rounds the ranges and lays the chart out on the
// device (chart_layout.h); draws nothing.
ChartLayout chart_layout(const PlotContext& ctx, const ChartAxes& axes);
// Draws both axes of a chart laid out on the context's device.
void chart_draw_axes(const PlotContext& ctx, const ChartLayout& chart);
// chart_layout, then both axes drawn. Labels are measured on the device and thinned
// so that no two of them, nor a label and a title, overlap.
ChartLayout chart_setup(const PlotContext& ctx, const ChartAxes& axes);

// One curve in world units: straight lines joining points 1..count (at most 22).
void chart_curve(const PlotContext& ctx, const ChartLayout& chart, std::uint16_t count,
                 const ChartPoints& xs, const ChartPoints& ys);
// One curve of any number of points in world units (xs[i], ys[i] from index 0): the
// same straight lines, for a curve that may hold more than 22 points.
void chart_polyline(const PlotContext& ctx, const ChartLayout& chart, const std::vector<double>& xs,
                    const std::vector<double>& ys);

// One drawing of a chart on a device: the device's font size, the blue pen on
// screen, then the axes, the curves and the marks. A chart without axes draws
// nothing more and has no layout.
std::optional<ChartLayout> draw_chart(const ChartSpec& chart_spec, const PlotContext& ctx);

#include "plot/line_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/arithmetic.h"
#include "plot/chart_marks.h"
#include "plot/plot_device.h"

const std::array<double, 41> chart_step_table = {
    0,  // unused
    0.00001, 0.00002, 0.00005, 0.0001,  0.0002,  0.0005,  0.001,    0.002,    0.005,    0.01,
    0.02,    0.05,    0.1,     0.2,     0.5,     1,       2,        5,        10,       20,
    50,      100,     200,     500,     1000,    2000,    5000,     10000,    20000,    50000,
    100000,  200000,  500000,  1000000, 2000000, 5000000, 10000000, 20000000, 50000000, 100000000};

namespace {

inline constexpr int kStepCount = 40;
inline constexpr int kTitleLength = 10;
// The most steps a y axis is raised by to reach a label above its highest value.
inline constexpr int kMaxRaises = 100;

// v rounded to a whole number of steps, down or up; 0 stays 0.
double round_to_step(double v, double step, bool up) {
  if (v == 0) return 0;
  double k = std::trunc(checked_div(std::fabs(v), step));
  bool away_from_zero = up ? v > 0 : v < 0;
  if (away_from_zero) k += 1;
  return v < 0 ? -k * step : k * step;
}

// The largest value of the 1-2-5 series (1, 2 and 5 times a power of ten) at or
// below span, for spans beyond the step table.
double one_two_five_at_or_below(double span) {
  double decade = std::pow(10.0, std::floor(std::log10(span)));
  while (decade > span) decade /= 10;
  while (decade * 10 <= span) decade *= 10;
  if (span >= 5 * decade) return 5 * decade;
  if (span >= 2 * decade) return 2 * decade;
  return decade;
}

void draw_x_axis(const PlotContext& ctx, const ChartLayout& plan) {
  const double u = plan.arrow_unit;
  const AxisTicks& x = plan.x;
  const double device_width = ctx.device_width;
  const double char_width = ctx.char_width;
  const double origin_x = plan.window.origin_x, origin_y = plan.window.origin_y;
  const double tick_length = plan.tick_length;

  plot_line(ctx, origin_x, origin_y, device_width, origin_y);
  plot_line(ctx, device_width, origin_y, device_width - 1.5 * u, origin_y - u);
  plot_line(ctx, device_width - 1.5 * u, origin_y - u, device_width - 1.5 * u, origin_y + u);
  plot_line(ctx, device_width - 1.5 * u, origin_y + u, device_width, origin_y);

  const double label_y = origin_y - tick_length - 1.25 * ctx.char_height;
  for (std::int64_t i = 0; i <= x.count; ++i) {
    const double dx = origin_x + x.offset(i);
    if (!plan.x_series.has_label(i)) {
      plot_line(ctx, dx, origin_y, dx, origin_y - 0.6 * tick_length);
    } else if (i < x.count) {
      plot_line(ctx, dx, origin_y, dx, origin_y - tick_length);
      if (const TickLabel* label = label_at(plan.x_labels, i))
        plot_text(ctx, label->text, dx - char_width, label_y);
    }
  }
  plot_text(ctx, plan.x_title, device_width - (plan.x_title_length + 2) * char_width, label_y);
}

void draw_y_axis(const PlotContext& ctx, const ChartLayout& plan) {
  const double u = plan.arrow_unit;
  const AxisTicks& y = plan.y;
  const double device_height = ctx.device_height;
  const double char_width = ctx.char_width;
  const double origin_x = plan.window.origin_x, origin_y = plan.window.origin_y;
  const double tick_length = plan.tick_length;

  plot_line(ctx, origin_x, origin_y, origin_x, device_height);
  plot_line(ctx, origin_x, device_height, origin_x - u, device_height - u);
  plot_line(ctx, origin_x - u, device_height - u, origin_x + u, device_height - u);
  plot_line(ctx, origin_x + u, device_height - u, origin_x, device_height);

  for (std::int64_t i = 0; i <= y.count; ++i) {
    const double dy = origin_y + y.offset(i);
    if (!plan.y_series.has_label(i)) {
      plot_line(ctx, origin_x, dy, origin_x - 0.8 * tick_length, dy);
    } else if (i < y.count) {
      plot_line(ctx, origin_x - 0.8 * tick_length, dy, origin_x - 1.8 * tick_length, dy);
      if (const TickLabel* label = label_at(plan.y_labels, i))
        plot_text(ctx, label->text, label->box.left, label->box.top);
    }
  }
  plot_text(ctx, plan.y_title, origin_x - 7 * char_width - tick_length - 1.5 * char_width,
            device_height - ctx.char_height);
}

}  // namespace

ChartRange chart_nice_range(double lo, double hi) {
  const double span = std::fabs(checked(hi - lo));
  const auto& t = chart_step_table;
  double nice = t[1];
  if (span >= t[kStepCount]) {
    // Beyond the table the series goes on, so that an axis never has more than 50
    // steps however wide its range.
    nice = one_two_five_at_or_below(span);
  } else if (span >= t[1]) {
    int i = 1;
    while (!(span < t[i + 1])) ++i;
    nice = t[i];
  }
  const double step = nice / 20;
  return {step, round_to_step(lo, step, false), round_to_step(hi, step, true)};
}

ChartLayout chart_layout(const PlotContext& ctx, const ChartAxes& given) {
  ChartAxes axes = given;
  axes.x_title = given.x_title.substr(0, kTitleLength);
  axes.y_title = given.y_title.substr(0, kTitleLength);
  double x_min = checked(given.x_min);
  double x_max = checked(given.x_max);
  double y_min = checked(given.y_min);
  double y_max = checked(given.y_max);

  if (y_min == y_max) {
    y_min = 0.5 * y_min;
    y_max = 1.5 * y_max;
  }
  // A range whose two ends are both 0 would leave an empty world window.
  if (x_min == 0 && x_max == 0) x_max = 1;
  if (y_min == 0 && y_max == 0) y_max = 1;

  const ChartRange x_range = chart_nice_range(x_min, x_max);
  ChartRange y_range = chart_nice_range(y_min, y_max);
  ChartLayout chart = plan_chart(ctx, axes, x_range, y_range);
  // Up a step at a time until a label stands at y_max or above (the labels thinned on a
  // small device stand some steps apart).
  const auto labelled_above = [&] {
    return std::any_of(chart.y_labels.begin(), chart.y_labels.end(),
                       [&](const TickLabel& label) { return chart.y.value(label.tick) >= y_max; });
  };
  for (int raise = 0; axes.y_label_above && raise < kMaxRaises && !labelled_above(); ++raise) {
    y_range = chart_nice_range(y_min, y_range.hi + y_range.step);
    chart = plan_chart(ctx, axes, x_range, y_range);
  }
  return chart;
}

void chart_draw_axes(const PlotContext& ctx, const ChartLayout& chart) {
  draw_x_axis(ctx, chart);
  draw_y_axis(ctx, chart);
}

ChartLayout chart_setup(const PlotContext& ctx, const ChartAxes& axes) {
  ChartLayout chart = chart_layout(ctx, axes);
  chart_draw_axes(ctx, chart);
  return chart;
}

void chart_curve(const PlotContext& ctx, const ChartLayout& chart, std::uint16_t count,
                 const ChartPoints& xs, const ChartPoints& ys) {
  const ChartCurve curve = chart_curve_of(count, xs, ys);
  chart_polyline(ctx, chart, curve.x, curve.y);
}

void chart_polyline(const PlotContext& ctx, const ChartLayout& chart, const std::vector<double>& xs,
                    const std::vector<double>& ys) {
  const std::size_t n = std::min(xs.size(), ys.size());
  for (std::size_t i = 1; i < n; ++i)
    plot_line(ctx, chart.window, xs[i - 1], ys[i - 1], xs[i], ys[i]);
}

std::optional<ChartLayout> draw_chart(const ChartSpec& chart_spec, const PlotContext& ctx) {
  plot_begin(ctx);
  plot_frame(ctx);
  if (!chart_spec.axes) return std::nullopt;
  ChartLayout chart = chart_setup(ctx, *chart_spec.axes);
  for (const ChartCurve& curve : chart_spec.curves) chart_polyline(ctx, chart, curve.x, curve.y);
  if (!chart_spec.marks.empty()) chart_marks(ctx, chart.window, chart_spec.marks);
  return chart;
}

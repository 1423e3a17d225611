#include "plot/line_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/arithmetic.h"
#include "plot/chart_layout.h"
#include "plot/plot_device.h"

std::uint8_t chart_label_columns = 0;
std::string chart_x_title;
std::string chart_y_title;
double chart_x_step = 0;
double chart_y_step = 0;
double tick_length = 0;
double arrow_unit = 0;
double label_column = 0;
double label_column_chars = 9;
double origin_rows = 4;

const std::array<double, 41> chart_step_table = {
    0,  // unused
    0.00001, 0.00002, 0.00005, 0.0001,  0.0002,  0.0005,  0.001,    0.002,    0.005,    0.01,
    0.02,    0.05,    0.1,     0.2,     0.5,     1,       2,        5,        10,       20,
    50,      100,     200,     500,     1000,    2000,    5000,     10000,    20000,    50000,
    100000,  200000,  500000,  1000000, 2000000, 5000000, 10000000, 20000000, 50000000, 100000000};

namespace {

inline constexpr int kStepCount = 40;
inline constexpr int kTitleLength = 10;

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

void draw_x_axis(const ChartPlan& plan) {
  const double u = arrow_unit;
  const AxisTicks& x = plan.x;

  plot_line(origin_x, origin_y, device_width, origin_y);
  plot_line(device_width, origin_y, device_width - 1.5 * u, origin_y - u);
  plot_line(device_width - 1.5 * u, origin_y - u, device_width - 1.5 * u, origin_y + u);
  plot_line(device_width - 1.5 * u, origin_y + u, device_width, origin_y);

  const double label_y = origin_y - tick_length - 1.25 * char_height;
  for (std::int64_t i = 0; i <= x.count; ++i) {
    const double dx = origin_x + x.offset(i);
    if (!plan.x_series.has_label(i)) {
      plot_line(dx, origin_y, dx, origin_y - 0.6 * tick_length);
    } else if (i < x.count) {
      plot_line(dx, origin_y, dx, origin_y - tick_length);
      if (const TickLabel* label = label_at(plan.x_labels, i))
        plot_text(label->text, dx - char_width, label_y);
    }
  }
  plot_text(chart_x_title, device_width - (plan.x_title_length + 2) * char_width, label_y);
}

void draw_y_axis(const ChartPlan& plan) {
  const double u = arrow_unit;
  const AxisTicks& y = plan.y;

  plot_line(origin_x, origin_y, origin_x, device_height);
  plot_line(origin_x, device_height, origin_x - u, device_height - u);
  plot_line(origin_x - u, device_height - u, origin_x + u, device_height - u);
  plot_line(origin_x + u, device_height - u, origin_x, device_height);

  for (std::int64_t i = 0; i <= y.count; ++i) {
    const double dy = origin_y + y.offset(i);
    if (!plan.y_series.has_label(i)) {
      plot_line(origin_x, dy, origin_x - 0.8 * tick_length, dy);
    } else if (i < y.count) {
      plot_line(origin_x - 0.8 * tick_length, dy, origin_x - 1.8 * tick_length, dy);
      if (const TickLabel* label = label_at(plan.y_labels, i))
        plot_text(label->text, label->box.left, label->box.top);
    }
  }
  plot_text(chart_y_title, origin_x - 7 * char_width - tick_length - 1.5 * char_width,
            device_height - char_height);
}

}  // namespace

void line_chart_start() {
  chart_label_columns = 0;
  margin_x = 0;
  label_column_chars = 9;
  origin_rows = 4;
}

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

void chart_setup(const std::string& x_title, const std::string& y_title, double x_min, double y_min,
                 double x_max, double y_max) {
  chart_x_title = x_title.substr(0, kTitleLength);
  chart_y_title = y_title.substr(0, kTitleLength);
  checked(x_min);
  checked(x_max);
  checked(y_min);
  checked(y_max);

  if (y_min == y_max) {
    y_min = 0.5 * y_min;
    y_max = 1.5 * y_max;
  }
  // A range whose two ends are both 0 would leave an empty world window.
  if (x_min == 0 && x_max == 0) x_max = 1;
  if (y_min == 0 && y_max == 0) y_max = 1;

  const ChartRange x = chart_nice_range(x_min, x_max);
  const ChartRange y = chart_nice_range(y_min, y_max);
  chart_x_step = x.step;
  chart_y_step = y.step;

  const ChartPlan plan = plan_chart(x, y);
  draw_x_axis(plan);
  draw_y_axis(plan);
}

void chart_curve(std::uint16_t count, const ChartPoints& xs, const ChartPoints& ys) {
  const int n = std::min<int>(count, CHART_MAX_POINTS);
  for (int i = 1; i <= n; ++i) {
    world_scaling = 1;
    if (i > 1) plot_line(xs[i - 1], ys[i - 1], xs[i], ys[i]);
  }
}

void chart_polyline(const std::vector<double>& xs, const std::vector<double>& ys) {
  const std::size_t n = std::min(xs.size(), ys.size());
  world_scaling = 1;
  for (std::size_t i = 1; i < n; ++i) plot_line(xs[i - 1], ys[i - 1], xs[i], ys[i]);
}

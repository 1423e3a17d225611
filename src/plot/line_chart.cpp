#include "plot/line_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "plot/plot_device.h"
#include "report/arithmetic.h"
#include "report/text_helpers.h"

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
inline constexpr int kXTitleShown = 8;
inline constexpr int kYLabelWidth = 8;

// v rounded to a whole number of steps, down or up; 0 stays 0.
double round_to_step(double v, double step, bool up) {
  if (v == 0) return 0;
  double k = std::trunc(checked_div(std::fabs(v), step));
  bool away_from_zero = up ? v > 0 : v < 0;
  if (away_from_zero) k += 1;
  return v < 0 ? -k * step : k * step;
}

// Decimals of a label that is not a whole number, by the axis step: one more digit
// for each decade below 0.1, from 2 for steps of 0.1 up to 1.
int label_decimals(double step) {
  if (step >= 1) return 0;
  if (step >= 0.1) return 2;
  if (step >= 0.01) return 3;
  if (step >= 0.001) return 4;
  if (step >= 0.0001) return 5;
  if (step >= 0.00001) return 6;
  if (step >= 0.000001) return 7;
  return 8;
}

std::int64_t tick_count(double lo, double hi, double step) {
  return static_cast<std::int64_t>(std::trunc(checked(checked_div(hi - lo, step))));
}

void layout(double x_min, double x_max, double y_min, double y_max) {
  world_scaling = 0;
  tick_length = 0.5 * char_height;
  arrow_unit = char_width;
  label_column = label_column_chars * char_width;
  origin_x = chart_label_columns * label_column + margin_x;
  origin_y = origin_rows * char_height;
  plot_set_window(x_min, x_max, y_min, y_max);
}

void draw_x_axis() {
  const double u = arrow_unit;
  const int n = static_cast<int>(chart_x_title.size());
  if (n > kXTitleShown) chart_x_title.resize(kXTitleShown);
  const std::int64_t count = tick_count(world_x_min, world_x_max, chart_x_step);

  plot_line(origin_x, origin_y, device_width, origin_y);
  plot_line(device_width, origin_y, device_width - 1.5 * u, origin_y - u);
  plot_line(device_width - 1.5 * u, origin_y - u, device_width - 1.5 * u, origin_y + u);
  plot_line(device_width - 1.5 * u, origin_y + u, device_width, origin_y);

  const double label_y = origin_y - tick_length - 1.25 * char_height;
  for (std::int64_t i = 0; i <= count; ++i) {
    const double dx = origin_x + i * chart_x_step * scale_x;
    const double value = world_x_min + i * chart_x_step;
    if (i % CHART_LABEL_EVERY != 0) {
      plot_line(dx, origin_y, dx, origin_y - 0.6 * tick_length);
    } else if (i < count) {
      const std::string label = chart_label_text(ChartAxis::X, value);
      plot_line(dx, origin_y, dx, origin_y - tick_length);
      // Labels that would reach into the title's place are left out.
      if (dx <= device_width - (n + 5) * char_width) plot_text(label, dx - char_width, label_y);
    }
  }
  plot_text(chart_x_title, device_width - (n + 2) * char_width, label_y);
}

void draw_y_axis() {
  const double u = arrow_unit;
  const std::int64_t count = tick_count(world_y_min, world_y_max, chart_y_step);

  plot_line(origin_x, origin_y, origin_x, device_height);
  plot_line(origin_x, device_height, origin_x - u, device_height - u);
  plot_line(origin_x - u, device_height - u, origin_x + u, device_height - u);
  plot_line(origin_x + u, device_height - u, origin_x, device_height);

  // The printer's labels stand one character further left.
  const double label_x =
      origin_x - 7 * char_width - tick_length - (output_device == 1 ? 2 * char_width : char_width);
  for (std::int64_t i = 0; i <= count; ++i) {
    const double dy = origin_y + i * chart_y_step * scale_y;
    const double value = world_y_min + i * chart_y_step;
    if (i % CHART_LABEL_EVERY != 0) {
      plot_line(origin_x, dy, origin_x - 0.8 * tick_length, dy);
    } else if (i < count) {
      plot_line(origin_x - 0.8 * tick_length, dy, origin_x - 1.8 * tick_length, dy);
      const std::string label = chart_label_text(ChartAxis::Y, value).substr(1);
      plot_text(label, label_x, dy + 1.375 * char_height);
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
  int i = 1;
  if (span >= t[kStepCount]) {
    i = kStepCount;
  } else if (span >= t[1]) {
    while (!(span < t[i + 1])) ++i;
  }
  const double step = t[i] / 20;
  return {step, round_to_step(lo, step, false), round_to_step(hi, step, true)};
}

std::string chart_label_text(ChartAxis axis, double value) {
  const double step = axis == ChartAxis::X ? chart_x_step : chart_y_step;
  std::string text;
  if (value == 0) {
    text = "0";
  } else {
    const bool whole = value == std::trunc(value);
    const int decimals = whole ? 0 : label_decimals(step);
    const double magnitude = std::fabs(value);
    text = magnitude >= 999999 || magnitude <= 0.0001 ? format_fixed(value, 7, 0)
                                                      : format_fixed(value, 8, decimals);
    text.erase(0, text.find_first_not_of(' '));
    const std::size_t point = text.find('.');
    if (!whole && point != std::string::npos) {
      std::size_t end = text.size();
      while (end > point + 1 && text[end - 1] == '0') --end;
      text.resize(end);
    }
  }
  if (axis == ChartAxis::Y) {
    text = std::string(kYLabelWidth, ' ') + text;
    text.erase(0, text.size() - kYLabelWidth);
  }
  return text;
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

  layout(x.lo, x.hi, y.lo, y.hi);
  draw_x_axis();
  draw_y_axis();
}

void chart_curve(std::uint16_t count, const ChartPoints& xs, const ChartPoints& ys) {
  const int n = std::min<int>(count, CHART_MAX_POINTS);
  for (int i = 1; i <= n; ++i) {
    world_scaling = 1;
    if (i > 1) plot_line(xs[i - 1], ys[i - 1], xs[i], ys[i]);
  }
}

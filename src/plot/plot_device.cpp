#include "plot/plot_device.h"

#include <cmath>
#include <cstdint>

#include "base/arithmetic.h"

std::uint16_t device_width = 0;
std::uint16_t device_height = 0;
double char_width = 0;
double char_height = 0;
double margin_x = 0;
double origin_x = 0;
double origin_y = 0;
double extent_x = 0;
double extent_y = 0;
double world_x_min = 0, world_x_max = 0, world_y_min = 0, world_y_max = 0;
double scale_x = 0;
double scale_y = 0;
std::uint8_t world_scaling = 0;

namespace {

constexpr const char* kLabelFont = "times new roman";

vcl::Canvas* screen_canvas = nullptr;
vcl::Canvas* printer_canvas = nullptr;
int printer_page_width = 0;
int printer_page_height = 0;

bool on_printer() {
  return output_device == 1;
}

vcl::Canvas* current_canvas() {
  return on_printer() ? printer_canvas : screen_canvas;
}

// Truncation toward zero of a device coordinate; a value outside the 32-bit range
// (or not a number) is a range error.
std::int64_t trunc_coordinate(double v) {
  if (!(v >= -2147483648.0 && v < 2147483648.0)) throw PlotRangeError();
  return static_cast<std::int64_t>(std::trunc(v));
}

int to_int32(std::int64_t v) {
  if (v < INT32_MIN || v > INT32_MAX) throw PlotRangeError();
  return static_cast<int>(v);
}

struct CanvasPoint {
  int x, y;
};

// The canvas point of (x, y): the screen's row is turned before truncation, the
// printer's after.
CanvasPoint canvas_point(double x, double y) {
  std::int64_t cx = trunc_coordinate(plot_map_x(x));
  std::int64_t cy = trunc_coordinate(plot_map_y(y));
  if (on_printer()) cy = device_height - cy;
  return {to_int32(cx), to_int32(cy)};
}

std::uint16_t to_device_size(double v) {
  if (!(v > 0)) return 0;
  if (v > 65535) return 65535;
  return static_cast<std::uint16_t>(v);
}

}  // namespace

void plot_attach_screen(vcl::Canvas* canvas) {
  screen_canvas = canvas;
}

void plot_attach_printer(vcl::Canvas* canvas, int page_width, int page_height) {
  printer_canvas = canvas;
  printer_page_width = page_width;
  printer_page_height = page_height;
}

void plot_begin() {
  world_scaling = 0;
  if (on_printer()) {
    device_width = to_device_size(std::trunc(0.9 * printer_page_width));
    device_height = to_device_size(std::trunc(0.9 * printer_page_height));
    margin_x = 0.1 * device_width;
    char_width = device_width / 100.0;
    char_height = device_height / 80.0;
    if (printer_canvas) printer_canvas->set_font_size(10);
  } else {
    char_width = 6;
    char_height = 6;
    device_width = to_device_size(static_cast<double>(display_width) - 10);
    device_height = to_device_size(static_cast<double>(display_height) - 80);
    margin_x = 0;
    if (screen_canvas) screen_canvas->set_font_size(8);
  }
}

void plot_end() {}

void plot_frame() {
  world_scaling = 0;
  if (screen_canvas) screen_canvas->set_pen_color(vcl::clBlue);
}

void plot_set_window(double x_min, double x_max, double y_min, double y_max) {
  world_x_min = x_min;
  world_x_max = x_max;
  world_y_min = y_min;
  world_y_max = y_max;
  extent_x = device_width - origin_x;
  extent_y = device_height - origin_y;
  scale_x = checked_div(extent_x, x_max - x_min);
  scale_y = checked_div(extent_y, y_max - y_min);
}

double plot_map_x(double x) {
  if (world_scaling == 1) return (x - world_x_min) * scale_x + origin_x;
  return x;
}

double plot_map_y(double y) {
  double v = world_scaling == 1 ? (y - world_y_min) * scale_y + origin_y : y;
  if (!on_printer()) v = device_height - v;
  return v;
}

void plot_move(double x, double y) {
  CanvasPoint p = canvas_point(x, y);
  if (vcl::Canvas* canvas = current_canvas()) canvas->move_to(p.x, p.y);
}

void plot_line_to(double x, double y) {
  CanvasPoint p = canvas_point(x, y);
  if (vcl::Canvas* canvas = current_canvas()) canvas->line_to(p.x, p.y);
}

void plot_line(double x1, double y1, double x2, double y2) {
  plot_move(x1, y1);
  plot_line_to(x2, y2);
}

void plot_text(const std::string& text, double x, double y) {
  if (text.empty()) return;
  CanvasPoint p = canvas_point(x, y);
  if (vcl::Canvas* canvas = current_canvas()) {
    canvas->set_font_name(kLabelFont);
    canvas->text_out(p.x, p.y, " " + text);
  }
}

PlotTextSize plot_text_size(const std::string& text) {
  const std::string shown = " " + text;
  if (vcl::Canvas* canvas = current_canvas()) {
    canvas->set_font_name(kLabelFont);
    const vcl::TextSize size = canvas->text_extent(shown);
    return {static_cast<double>(size.width), static_cast<double>(size.height)};
  }
  return {static_cast<double>(shown.size()) * char_width, char_height};
}

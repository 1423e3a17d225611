#include "plot/plot_device.h"

#include <cmath>
#include <cstdint>

#include "base/arithmetic.h"

namespace {

constexpr const char* kLabelFont = "times new roman";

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

// The canvas point of a mapped point (plot_map_x, plot_map_y): the screen's row is
// turned before truncation, the printer's after.
CanvasPoint canvas_point(const PlotContext& ctx, double mapped_x, double mapped_y) {
  std::int64_t cx = trunc_coordinate(mapped_x);
  std::int64_t cy = trunc_coordinate(mapped_y);
  if (ctx.on_printer()) cy = ctx.device_height - cy;
  return {to_int32(cx), to_int32(cy)};
}

void move_to(const PlotContext& ctx, CanvasPoint p) {
  if (ctx.canvas) ctx.canvas->move_to(p.x, p.y);
}

void line_to(const PlotContext& ctx, CanvasPoint p) {
  if (ctx.canvas) ctx.canvas->line_to(p.x, p.y);
}

// An upward device y as the device takes it: the screen's canvas row.
double turned(const PlotContext& ctx, double v) {
  return ctx.on_printer() ? v : ctx.device_height - v;
}

}  // namespace

WorldWindow plot_window(const PlotContext& ctx, double origin_x, double origin_y, double x_min,
                        double x_max, double y_min, double y_max) {
  WorldWindow w;
  w.x_min = x_min;
  w.x_max = x_max;
  w.y_min = y_min;
  w.y_max = y_max;
  w.origin_x = origin_x;
  w.origin_y = origin_y;
  w.extent_x = ctx.device_width - origin_x;
  w.extent_y = ctx.device_height - origin_y;
  w.scale_x = checked_div(w.extent_x, x_max - x_min);
  w.scale_y = checked_div(w.extent_y, y_max - y_min);
  return w;
}

void plot_begin(const PlotContext& ctx) {
  if (ctx.canvas) ctx.canvas->set_font_size(ctx.font_size);
}

void plot_frame(const PlotContext& ctx) {
  if (!ctx.on_printer() && ctx.canvas) ctx.canvas->set_pen_color(vcl::clBlue);
}

double plot_map_x(const PlotContext&, double x) {
  return x;
}

double plot_map_y(const PlotContext& ctx, double y) {
  return turned(ctx, y);
}

double plot_map_x(const PlotContext&, const WorldWindow& w, double x) {
  return (x - w.x_min) * w.scale_x + w.origin_x;
}

double plot_map_y(const PlotContext& ctx, const WorldWindow& w, double y) {
  return turned(ctx, (y - w.y_min) * w.scale_y + w.origin_y);
}

void plot_move(const PlotContext& ctx, double x, double y) {
  move_to(ctx, canvas_point(ctx, plot_map_x(ctx, x), plot_map_y(ctx, y)));
}

void plot_line_to(const PlotContext& ctx, double x, double y) {
  line_to(ctx, canvas_point(ctx, plot_map_x(ctx, x), plot_map_y(ctx, y)));
}

void plot_line(const PlotContext& ctx, double x1, double y1, double x2, double y2) {
  plot_move(ctx, x1, y1);
  plot_line_to(ctx, x2, y2);
}

void plot_line(const PlotContext& ctx, const WorldWindow& w, double x1, double y1, double x2,
               double y2) {
  move_to(ctx, canvas_point(ctx, plot_map_x(ctx, w, x1), plot_map_y(ctx, w, y1)));
  line_to(ctx, canvas_point(ctx, plot_map_x(ctx, w, x2), plot_map_y(ctx, w, y2)));
}

void plot_text(const PlotContext& ctx, const std::string& text, double x, double y) {
  if (text.empty()) return;
  CanvasPoint p = canvas_point(ctx, plot_map_x(ctx, x), plot_map_y(ctx, y));
  if (ctx.canvas) {
    ctx.canvas->set_font_name(kLabelFont);
    ctx.canvas->text_out(p.x, p.y, " " + text);
  }
}

PlotTextSize plot_text_size(const PlotContext& ctx, const std::string& text) {
  const std::string shown = " " + text;
  if (ctx.canvas) {
    ctx.canvas->set_font_name(kLabelFont);
    const vcl::TextSize size = ctx.canvas->text_extent(shown);
    return {static_cast<double>(size.width), static_cast<double>(size.height)};
  }
  return {static_cast<double>(shown.size()) * ctx.char_width, ctx.char_height};
}

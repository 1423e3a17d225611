#include "plot/plot_context.h"

#include <cmath>

namespace {

std::uint16_t to_device_size(double v) {
  if (!(v > 0)) return 0;
  if (v > 65535) return 65535;
  return static_cast<std::uint16_t>(v);
}

// The window sizes the chart window stores are 16-bit, as the drawing area is.
std::uint16_t to_window_size(int v) {
  return static_cast<std::uint16_t>(v);
}

}  // namespace

PlotContext screen_plot_context(vcl::Canvas* canvas, int width, int height) {
  PlotContext ctx;
  ctx.device = PlotDevice::Screen;
  ctx.canvas = canvas;
  ctx.char_width = 6;
  ctx.char_height = 6;
  ctx.device_width = to_device_size(static_cast<double>(to_window_size(width)) - 10);
  ctx.device_height = to_device_size(static_cast<double>(to_window_size(height)) - 80);
  ctx.margin_x = 0;
  ctx.font_size = 8;
  ctx.label_column_slack = 1;
  return ctx;
}

PlotContext printer_plot_context(vcl::Canvas* canvas, int page_width, int page_height) {
  PlotContext ctx;
  ctx.device = PlotDevice::Printer;
  ctx.canvas = canvas;
  ctx.device_width = to_device_size(std::trunc(0.9 * page_width));
  ctx.device_height = to_device_size(std::trunc(0.9 * page_height));
  ctx.margin_x = 0.1 * ctx.device_width;
  ctx.char_width = ctx.device_width / 100.0;
  ctx.char_height = ctx.device_height / 80.0;
  ctx.font_size = 10;
  ctx.label_column_slack = 2;
  return ctx;
}

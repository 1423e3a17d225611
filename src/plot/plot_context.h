// Where a chart is drawn: the screen's window or the printer's sheet, with the
// drawing area, character cell, margin and font size of that device, and the canvas
// it draws on. A context is a value made for each drawing; nothing of it is kept.
#pragma once

#include <cstdint>

#include "base/canvas.h"

enum class PlotDevice { Screen, Printer };

struct PlotContext {
  PlotDevice device = PlotDevice::Screen;
  // The canvas drawn on; without one nothing is drawn and texts are measured by
  // character cells.
  vcl::Canvas* canvas = nullptr;
  std::uint16_t device_width = 0;  // drawing area, device units
  std::uint16_t device_height = 0;
  double char_width = 0;  // character cell, device units
  double char_height = 0;
  double margin_x = 0;  // left margin added to the chart's label column
  int font_size = 8;    // points of the labels
  // Character widths between the left edge of the y label column and the widest
  // label that still fits in it: 1 on screen, 2 on paper.
  int label_column_slack = 1;

  bool on_printer() const { return device == PlotDevice::Printer; }
};

// The chart window's drawing on its client area of width x height pixels: 10
// pixels narrower and 80 lower (the buttons' row), character cells of 6 pixels.
PlotContext screen_plot_context(vcl::Canvas* canvas, int width, int height);
// A printed chart on a page of page_width x page_height dots: nine tenths of the
// page, a character cell of a hundredth of its width and an eightieth of its
// height, and a left margin of a tenth of its width.
PlotContext printer_plot_context(vcl::Canvas* canvas, int page_width, int page_height);

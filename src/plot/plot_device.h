// The plot device layer: lines and labels drawn once, in world or device units,
// on the device that output_device names at each call (0 the chart window's
// canvas, 1 the printer's canvas during a print job).
//
// Device coordinates run x to the right and y upward from the lower-left corner of
// the drawing area; each device turns y into a canvas row counted from the top.
// The windows register the canvases; this layer knows nothing of windows.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "base/canvas.h"
#include "plot/output_device.h"

// A mapped coordinate that does not fit a 32-bit integer.
class PlotRangeError : public std::range_error {
 public:
  PlotRangeError() : std::range_error("Errore di intervallo") {}
};

// Geometry of the current drawing.
extern std::uint16_t device_width;  // drawing area, device units
extern std::uint16_t device_height;
extern double char_width;  // character cell, device units
extern double char_height;
extern double margin_x;  // left margin added to the chart's label column
extern double origin_x;  // device point of the world window's lower-left corner
extern double origin_y;
extern double extent_x;  // device_width - origin_x
extern double extent_y;  // device_height - origin_y
extern double world_x_min, world_x_max, world_y_min, world_y_max;
extern double scale_x;  // device units per world unit
extern double scale_y;
// 1: coordinates given to the primitives are world units; 0: device units.
extern std::uint8_t world_scaling;

// The canvas of the chart window (device 0).
void plot_attach_screen(vcl::Canvas* canvas);
// The canvas of the printer's current sheet and its page size in dots (device 1).
void plot_attach_printer(vcl::Canvas* canvas, int page_width, int page_height);

// Starts a drawing on the current device: device units, drawing area, character
// cell, margin and font size of that device.
void plot_begin();
// Ends the drawing; nothing is buffered, so there is nothing to flush.
void plot_end();
// First step of a screen drawing: device units, pen colour blue.
void plot_frame();
// Stores the world window and derives extents and scales from origin_x, origin_y
// and the drawing area. Raises ArithmeticError for an empty range.
void plot_set_window(double x_min, double x_max, double y_min, double y_max);

// Device coordinate of a point, before truncation. On screen plot_map_y is already
// the canvas row; on the printer it is the upward coordinate.
double plot_map_x(double x);
double plot_map_y(double y);

void plot_move(double x, double y);
void plot_line_to(double x, double y);
void plot_line(double x1, double y1, double x2, double y2);
// A label with its top-left corner at the point: one leading blank, font
// "times new roman". An empty text draws nothing.
void plot_text(const std::string& text, double x, double y);

struct PlotTextSize {
  double width;   // device units
  double height;  // the font's line height: the label reaches this far below its point
};
// The room that plot_text would take for the text on the current device (its
// leading blank included), measured by that device's canvas in its own font.
// Without a canvas (nothing is drawn) a character cell per character.
PlotTextSize plot_text_size(const std::string& text);

// The plot device layer: lines and labels drawn once, in device or world units, on
// the canvas of the context each call is given (the chart window's or the
// printer's sheet).
//
// Device coordinates run x to the right and y upward from the lower-left corner of
// the drawing area; each device turns y into a canvas row counted from the top.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "plot/plot_context.h"

// A mapped coordinate that does not fit a 32-bit integer.
class PlotRangeError : public std::range_error {
 public:
  PlotRangeError() : std::range_error("Errore di intervallo") {}
};

// The world window of a chart on a device: world ranges, the device point of their
// lower-left corner, and the scales that map one onto the other.
struct WorldWindow {
  double x_min = 0, x_max = 0, y_min = 0, y_max = 0;
  double origin_x = 0;  // device point of the world window's lower-left corner
  double origin_y = 0;
  double extent_x = 0;  // device_width - origin_x
  double extent_y = 0;  // device_height - origin_y
  double scale_x = 0;   // device units per world unit
  double scale_y = 0;
};

// The world window with its lower-left corner at (origin_x, origin_y), reaching to
// the top-right corner of the drawing area. Raises ArithmeticError for an empty
// range.
WorldWindow plot_window(const PlotContext& ctx, double origin_x, double origin_y, double x_min,
                        double x_max, double y_min, double y_max);

// Starts a drawing: the label font size of the device.
void plot_begin(const PlotContext& ctx);
// First step of a screen drawing: pen colour blue.
void plot_frame(const PlotContext& ctx);

// Device coordinate of a point given in device units, before truncation. On screen
// plot_map_y is already the canvas row; on the printer it is the upward coordinate.
double plot_map_x(const PlotContext& ctx, double x);
double plot_map_y(const PlotContext& ctx, double y);
// The same for a point given in world units.
double plot_map_x(const PlotContext& ctx, const WorldWindow& window, double x);
double plot_map_y(const PlotContext& ctx, const WorldWindow& window, double y);

// Device units.
void plot_move(const PlotContext& ctx, double x, double y);
void plot_line_to(const PlotContext& ctx, double x, double y);
void plot_line(const PlotContext& ctx, double x1, double y1, double x2, double y2);
// World units.
void plot_line(const PlotContext& ctx, const WorldWindow& window, double x1, double y1, double x2,
               double y2);
// A label with its top-left corner at the point (device units): one leading blank,
// font "times new roman". An empty text draws nothing.
void plot_text(const PlotContext& ctx, const std::string& text, double x, double y);

struct PlotTextSize {
  double width;   // device units
  double height;  // the font's line height: the label reaches this far below its point
};
// The room that plot_text would take for the text (its leading blank included),
// measured by the context's canvas in its own font. Without a canvas (nothing is
// drawn) a character cell per character.
PlotTextSize plot_text_size(const PlotContext& ctx, const std::string& text);

#include "circuit/schema_drawing.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int kMeasuredPoints = 100;
constexpr int kMeasuredChars = 10;

}  // namespace

double schema_units_per_point(vcl::Canvas& canvas) {
  canvas.set_font_name(kSchemaFontName);
  canvas.set_font_size(kMeasuredPoints);
  const int width = canvas.text_extent(std::string(kMeasuredChars, '0')).width;
  return std::max(
      0.01, width / (schema_text_width(kMeasuredChars) / kSchemaLabelPoints * kMeasuredPoints));
}

void draw_schema_sheet(vcl::Canvas& canvas, const SchemaSheet& sheet, double scale,
                       double per_point, int left, int top, int thin, int thick) {
  const double k = scale * per_point;
  const auto x = [&](double v) { return left + static_cast<int>(std::lround(v * k)); };
  const auto y = [&](double v) { return top + static_cast<int>(std::lround(v * k)); };
  const auto pen = [&](bool index) {
    canvas.set_pen_color(index ? vcl::clRed : vcl::clBlack);
    canvas.set_pen_width(index ? thick : thin);
  };
  for (const SchemaLine& l : sheet.lines) {
    pen(l.index);
    canvas.move_to(x(l.x1), y(l.y1));
    canvas.line_to(x(l.x2), y(l.y2));
  }
  for (const SchemaBox& b : sheet.boxes) {
    pen(b.index);
    canvas.move_to(x(b.rect.left), y(b.rect.top));
    canvas.line_to(x(b.rect.right), y(b.rect.top));
    canvas.line_to(x(b.rect.right), y(b.rect.bottom));
    canvas.line_to(x(b.rect.left), y(b.rect.bottom));
    canvas.line_to(x(b.rect.left), y(b.rect.top));
  }
  // Whole points at or below the scaled size, so that no label passes its box.
  canvas.set_font_name(kSchemaFontName);
  canvas.set_font_size(std::max(1, static_cast<int>(std::floor(kSchemaLabelPoints * scale))));
  canvas.set_font_color(vcl::clBlack);
  for (const SchemaLabel& l : sheet.labels) canvas.text_out(x(l.rect.left), y(l.rect.top), l.text);
  canvas.set_pen_color(vcl::clBlack);
  canvas.set_pen_width(thin);
}

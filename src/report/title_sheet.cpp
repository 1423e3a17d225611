#include "report/title_sheet.h"

#include <algorithm>

namespace {

constexpr const char* kFontName = "TIMES NEW ROMAN";
constexpr int kHeadingPoints = 18;
constexpr int kLabelPoints = 10;
constexpr int kValuePoints = 14;
constexpr int kSmallestValuePoints = 7;

// Dots of `points` on the sheet.
int dots(const PrintedSheet& sheet, double points) {
  return static_cast<int>(points * sheet.dpi / 72.0 + 0.5);
}

void line(vcl::Canvas& canvas, int x0, int y0, int x1, int y1) {
  canvas.move_to(x0, y0);
  canvas.line_to(x1, y1);
}

void frame(vcl::Canvas& canvas, int left, int top, int right, int bottom) {
  canvas.move_to(left, top);
  canvas.line_to(right, top);
  canvas.line_to(right, bottom);
  canvas.line_to(left, bottom);
  canvas.line_to(left, top);
}

// Draws `text` at `left`, centred in the height of the row from `top`.
void text_in_row(vcl::Canvas& canvas, int left, int top, int height, const std::string& text) {
  canvas.text_out(left, top + (height - canvas.text_extent(text).height) / 2, text);
}

}  // namespace

void print_title_sheet(PrintJob& job, const std::string& caption, const std::string& heading,
                       const std::vector<TitleField>& fields) {
  print_sheets(job, caption, 1, [&](vcl::Canvas& canvas, int) {
    const PrintedSheet& sheet = job.sheet;
    const int width = sheet.width;
    const int pad = dots(sheet, 8);
    const int heading_height = dots(sheet, kHeadingPoints * 2.4);
    const int row_height = dots(sheet, kValuePoints * 2.2);
    const int label_width = width / 4;
    const int top = sheet.height / 5;
    const int bottom = top + heading_height + row_height * static_cast<int>(fields.size());
    const int thin = std::max(1, sheet.dpi / 200), thick = std::max(2, sheet.dpi / 75);

    canvas.set_pen_mode(vcl::PenMode::Copy);
    canvas.set_pen_color(vcl::clBlack);
    canvas.set_font_color(vcl::clBlack);
    canvas.set_font_name(kFontName);
    canvas.set_pen_width(thin);
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const int y = top + heading_height + row_height * static_cast<int>(i);
      line(canvas, 0, y, width, y);
    }
    if (!fields.empty()) line(canvas, label_width, top + heading_height, label_width, bottom);
    canvas.set_pen_width(thick);
    frame(canvas, 0, top, width, bottom);

    canvas.set_font_size(kHeadingPoints);
    text_in_row(canvas, std::max(pad, (width - canvas.text_extent(heading).width) / 2), top,
                heading_height, heading);
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const int y = top + heading_height + row_height * static_cast<int>(i);
      canvas.set_font_size(kLabelPoints);
      text_in_row(canvas, pad, y, row_height, fields[i].label);
      const std::string& value = fields[i].value;
      const int room = width - label_width - 2 * pad;
      int points = kValuePoints;
      canvas.set_font_size(points);
      while (points > kSmallestValuePoints && canvas.text_extent(value).width > room)
        canvas.set_font_size(--points);
      text_in_row(canvas, label_width + pad, y, row_height, value);
    }
  });
}

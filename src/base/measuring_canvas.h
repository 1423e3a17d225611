// A canvas that draws nothing and measures texts as another canvas does: what a part
// of a document is printed on to count its sheets before it is printed for real.
#pragma once

#include <string>

#include "base/canvas.h"

namespace vcl {

class MeasuringCanvas : public Canvas {
 public:
  // Measures with `device`'s fonts; leaves its font as it was after each measure.
  explicit MeasuringCanvas(Canvas& device);

  void move_to(int, int) override {}
  void line_to(int, int) override {}
  void text_out(int, int, const std::string&) override {}
  TextSize text_extent(const std::string& text) const override;

  void set_pen_color(Color color) override { pen_color_ = color; }
  void set_pen_width(int width) override { pen_width_ = width; }
  void set_pen_mode(PenMode) override {}
  void set_font_name(const std::string& name) override { font_name_ = name; }
  void set_font_size(int points) override { font_size_ = points; }
  void set_font_color(Color) override {}

  Color pen_color() const override { return pen_color_; }
  int pen_width() const override { return pen_width_; }
  std::string font_name() const override { return font_name_; }
  int font_size() const override { return font_size_; }

 private:
  Canvas& device_;
  Color pen_color_;
  int pen_width_;
  std::string font_name_;
  int font_size_;
};

}  // namespace vcl

#include "base/measuring_canvas.h"

namespace vcl {

MeasuringCanvas::MeasuringCanvas(Canvas& device)
    : device_(device),
      pen_color_(device.pen_color()),
      pen_width_(device.pen_width()),
      font_name_(device.font_name()),
      font_size_(device.font_size()) {}

TextSize MeasuringCanvas::text_extent(const std::string& text) const {
  const std::string name = device_.font_name();
  const int size = device_.font_size();
  device_.set_font_name(font_name_);
  device_.set_font_size(font_size_);
  const TextSize extent = device_.text_extent(text);
  device_.set_font_name(name);
  device_.set_font_size(size);
  return extent;
}

}  // namespace vcl

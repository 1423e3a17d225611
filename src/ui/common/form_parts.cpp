#include "ui/common/form_parts.h"

namespace {

constexpr const char* kFontName = "Times New Roman";

}  // namespace

vcl::FontSpec font_of(int height, bool bold, bool italic, vcl::Color color) {
  return vcl::FontSpec{kFontName, height, bold, italic, color};
}

vcl::Label* caption_label(vcl::Form* form, const std::string& name, const std::string& caption,
                          const vcl::FontSpec& font, int left, int top, int width, int height) {
  auto* label = form->add<vcl::Label>(name);
  label->set_bounds(left, top, width, height);
  label->set_font(font);
  label->set_caption(caption);
  return label;
}

vcl::Edit* entry(vcl::Form* form, const std::string& name, const vcl::FontSpec& font, int left,
                 int top, int width, int height, const std::string& text, const std::string& hint) {
  auto* edit = form->add<vcl::Edit>(name);
  edit->set_bounds(left, top, width, height);
  edit->set_font(font);
  edit->set_text(text);
  edit->set_hint(hint);
  return edit;
}

// What the calculators' windows (water, ducts, circuit) build their forms with: the
// face they are drawn in, their captions and the fields typed into.
#pragma once

#include <string>

#include "base/font.h"
#include "platform/controls.h"
#include "platform/form.h"

// The windows' face at `height` pixels.
vcl::FontSpec font_of(int height, bool bold = false, bool italic = false,
                      vcl::Color color = vcl::clBlack);

// A caption on `form` in `font`, its top left corner at (left, top).
vcl::Label* caption_label(vcl::Form* form, const std::string& name, const std::string& caption,
                          const vcl::FontSpec& font, int left, int top, int width, int height);

// A field to type into on `form` in `font`, its top left corner at (left, top), holding
// `text`, with `hint` shown over it.
vcl::Edit* entry(vcl::Form* form, const std::string& name, const vcl::FontSpec& font, int left,
                 int top, int width, int height, const std::string& text = "",
                 const std::string& hint = "");

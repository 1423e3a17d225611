// A font as the windows describe it: a face name, a height in pixels, style, colour.
#pragma once

#include <string>

#include "base/canvas.h"

namespace vcl {

struct FontSpec {
  std::string name = "MS Sans Serif";
  int height = 11;  // character height in pixels
  bool bold = false;
  bool italic = false;
  Color color = clBlack;
};

}  // namespace vcl

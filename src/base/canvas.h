// A surface to draw on: the canvas of a window or of the printer. Coordinates are
// device units (pixels on screen, dots on the printer), x to the right and y down
// from the top-left corner. Texts are single-byte Windows-1252.
// This header has no Qt in it, so the computing code can draw through it.
#pragma once

#include <cstdint>
#include <string>

namespace vcl {

using Color = std::uint32_t;  // 0xRRGGBB
inline constexpr Color clBlack = 0x000000;
inline constexpr Color clWhite = 0xFFFFFF;
inline constexpr Color clRed = 0xFF0000;
inline constexpr Color clBlue = 0x0000FF;
inline constexpr Color clGray = 0x808080;
inline constexpr Color clBtnFace = 0xF0F0F0;

enum class PenMode { Copy, Xor, Not };

// The room a text takes in the current font, in device units: its advance width
// and the font's line height (ascent plus descent).
struct TextSize {
  int width = 0;
  int height = 0;
};

class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void move_to(int x, int y) = 0;
  virtual void line_to(int x, int y) = 0;
  // Draws text with its top-left corner at (x, y), in the current font.
  virtual void text_out(int x, int y, const std::string& text) = 0;
  // Measures a text as text_out would draw it now, with this canvas's own font
  // metrics (a printer measures in its dots, a window in its pixels).
  virtual TextSize text_extent(const std::string& text) const = 0;

  virtual void set_pen_color(Color color) = 0;
  virtual void set_pen_width(int width) = 0;
  virtual void set_pen_mode(PenMode mode) = 0;
  virtual void set_font_name(const std::string& name) = 0;
  virtual void set_font_size(int points) = 0;
  virtual void set_font_color(Color color) = 0;

  virtual Color pen_color() const = 0;
  virtual int pen_width() const = 0;
  virtual std::string font_name() const = 0;
  virtual int font_size() const = 0;
};

}  // namespace vcl

// A canvas that records what is drawn on it, for the tests of the plot layer.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/canvas.h"

struct DrawOp {
  enum Kind { Move, Line, Text } kind;
  int x, y;
  std::string text;  // Text: the drawn text
  std::string font;  // Text: the font name in use
  int font_size;
};

class FakeCanvas : public vcl::Canvas {
 public:
  std::vector<DrawOp> ops;
  vcl::Color pen_color_ = vcl::clBlack;
  int pen_width_ = 1;
  std::string font_name_ = "MS Sans Serif";
  int font_size_ = 8;
  // Measuring: every character this wide, every line this high (a 600 dpi sheet
  // takes about 42 and 96).
  int char_px = 5;
  int line_px = 12;

  // A drawing of more operations than this is a fault (a runaway loop).
  std::size_t limit = 100000;

  void move_to(int x, int y) override { add({DrawOp::Move, x, y, "", "", 0}); }
  void line_to(int x, int y) override { add({DrawOp::Line, x, y, "", "", 0}); }
  void text_out(int x, int y, const std::string& text) override {
    add({DrawOp::Text, x, y, text, font_name_, font_size_});
  }
  vcl::TextSize text_extent(const std::string& text) const override {
    return {static_cast<int>(text.size()) * char_px, line_px};
  }
  void set_pen_color(vcl::Color c) override { pen_color_ = c; }
  void set_pen_width(int w) override { pen_width_ = w; }
  void set_pen_mode(vcl::PenMode) override {}
  void set_font_name(const std::string& name) override { font_name_ = name; }
  void set_font_size(int points) override { font_size_ = points; }
  void set_font_color(vcl::Color) override {}
  vcl::Color pen_color() const override { return pen_color_; }
  int pen_width() const override { return pen_width_; }
  std::string font_name() const override { return font_name_; }
  int font_size() const override { return font_size_; }

  std::vector<DrawOp> texts() const {
    std::vector<DrawOp> out;
    for (const auto& op : ops)
      if (op.kind == DrawOp::Text) out.push_back(op);
    return out;
  }
  void add(const DrawOp& op) {
    if (ops.size() >= limit) throw std::length_error("too many drawing operations");
    ops.push_back(op);
  }
  int count(DrawOp::Kind kind) const {
    int n = 0;
    for (const auto& op : ops) n += op.kind == kind;
    return n;
  }
};

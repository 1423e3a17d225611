// A canvas that draws with a QPainter and keeps the list of its drawing operations
// (for dump and for the script driver's print output).
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <functional>
#include <string>
#include <vector>

#include "base/canvas.h"

namespace vcl {

class RecordingCanvas : public Canvas {
 public:
  // `acquire` gives the painter to draw with (nullptr: only record), `release` is
  // called after each operation; `surface` gives the device drawn on, whose
  // resolution text_extent measures with (nullptr: the screen's).
  RecordingCanvas(std::function<QPainter*()> acquire, std::function<void()> release,
                  std::function<const QPaintDevice*()> surface);

  void move_to(int x, int y) override;
  void line_to(int x, int y) override;
  void text_out(int x, int y, const std::string& text) override;
  TextSize text_extent(const std::string& text) const override;
  void set_pen_color(Color color) override { pen_color_ = color; }
  void set_pen_width(int width) override { pen_width_ = width; }
  void set_pen_mode(PenMode mode) override { pen_mode_ = mode; }
  void set_font_name(const std::string& name) override { font_name_ = name; }
  void set_font_size(int points) override { font_size_ = points; }
  void set_font_color(Color color) override { font_color_ = color; }
  Color pen_color() const override { return pen_color_; }
  int pen_width() const override { return pen_width_; }
  std::string font_name() const override { return font_name_; }
  int font_size() const override { return font_size_; }

  // The operations since the last clear_log, one text per operation
  // ("moveto X Y", "lineto X Y #RRGGBB W", "text X Y "text" "font" SIZE").
  const std::vector<std::string>& log() const { return log_; }
  void clear_log() { log_.clear(); }
  // Extra record lines (such as page breaks of a print job).
  void note(const std::string& line) { log_.push_back(line); }
  // Resets pen and font to their defaults (black pen 1 wide, 8-point font).
  void reset_tools();

 private:
  std::function<QPainter*()> acquire_;
  std::function<void()> release_;
  std::function<const QPaintDevice*()> surface_;
  int x_ = 0, y_ = 0;
  Color pen_color_ = clBlack;
  int pen_width_ = 1;
  PenMode pen_mode_ = PenMode::Copy;
  std::string font_name_ = "MS Sans Serif";
  int font_size_ = 8;
  Color font_color_ = clBlack;
  std::vector<std::string> log_;

  QFont current_font() const;
};

QColor to_qcolor(Color c);
std::string color_text(Color c);

}  // namespace vcl

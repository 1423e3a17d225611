// A window of the program. Each window class derives from Form, places its
// controls in its constructor (the design) and sets its handlers. The
// application creates every form once at start; OnCreate runs then, OnActivate
// each time the form is shown (not again when a modal window it opened closes).
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "base/canvas.h"
#include "base/font.h"
#include "platform/controls.h"
#include "platform/key_names.h"

class QDialog;
class QEventLoop;
class QPainter;

namespace vcl {

class FormWidget;
class RecordingCanvas;
struct X11WindowFacts;

// The widths of a window's frame on each side: the title bar is in `top`.
struct FrameMargins {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const FrameMargins&) const = default;
};

class Form {
 public:
  explicit Form(const std::string& class_name);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& name() const { return name_; }

  const std::string& caption() const { return caption_; }
  void set_caption(const std::string& caption);

  // The window's place and size with its frame (title bar and borders), as on the
  // screen; without a window manager, and on the headless driver's screen, a window
  // has no frame and this is its client area.
  int left() const { return left_; }
  int top() const { return top_; }
  int width() const { return width_; }
  int height() const { return height_; }
  void set_bounds(int left, int top, int width, int height);
  // The size of the area inside the frame, where the controls and the drawing go.
  int client_width() const;
  int client_height() const;
  void set_left(int v) { set_bounds(v, top_, width_, height_); }
  void set_top(int v) { set_bounds(left_, v, width_, height_); }
  void set_width(int v) { set_bounds(left_, top_, v, height_); }
  void set_height(int v) { set_bounds(left_, top_, width_, v); }
  // Design size of the client area; the form is placed centred on the screen.
  void set_client_size(int width, int height);

  const FontSpec& font() const { return font_; }
  void set_font(const FontSpec& font);
  Color color() const { return color_; }
  void set_color(Color color);

  // Multiplies the size and font of the form and the positions, sizes and fonts
  // of all its controls by num / den.
  void scale_by(int num, int den);
  // Multiplies the positions, sizes and fonts of the controls only.
  void scale_controls_by(int num, int den);

  // Shows the form modally; returns when it closes.
  void show_modal();
  // Shows the form without a modal loop (the main window).
  void show();
  void close();
  bool visible() const { return visible_; }
  // On a real display, raises the shown window above the others and gives it the
  // focus: the window below a modal window or message box that closed takes the
  // focus back (without a window manager nothing else would give it).
  void bring_to_front();
  bool is_modal() const { return modal_; }

  // The form's canvas: what is drawn on it stays until drawn over, and is shown
  // whenever the window is painted. The drawing operations since the last
  // start_drawing_log are kept for dump.
  Canvas& canvas();
  void start_drawing_log();
  // Wipes the canvas picture to the form's colour and starts a new drawing log.
  void clear_canvas();

  Control* find(const std::string& name) const;
  // The control that has the window's keyboard focus (or will have it when the window
  // is active); nullptr when none has.
  Control* focused_control() const;
  const std::vector<Control*>& controls() const { return controls_; }
  void dump(std::ostream& out) const;
  // Renders the window as a person sees it into a PNG file; false on failure. On a
  // real display the picture is the whole screen, frames and all.
  bool snapshot(const std::string& png_path);
  // The PNG that snapshot writes, as bytes; empty on failure.
  std::string snapshot_png();

  // Runs OnCreate; called once by the application right after construction.
  void run_create();

  QDialog* widget() const;

 protected:
  Handler on_create;
  Handler on_activate;
  // Asked before the window closes, whatever closes it (a button's close(), the close
  // box, Escape, the script's close): false keeps the window open.
  std::function<bool()> on_close_query;
  // A key that the control with the keyboard focus left alone (a list's arrow keys
  // are the list's, a button's Space the button's): true when the window used it.
  std::function<bool(const KeyStroke&)> on_key_down;
  // The desktop's undo key (Ctrl+Z) and redo keys (Ctrl+Y, Ctrl+Shift+Z), pressed
  // anywhere in the window: the window's, before the control with the focus (a field's
  // own undo, a cell being typed into) takes them. Unset: the controls take them.
  Handler on_undo;
  Handler on_redo;

 private:
  friend class Control;
  friend class FormWidget;
  void register_control(Control* control);
  // Gives the Qt window the client rectangle of the form's bounds.
  void apply_geometry();
  // Shows the Qt window above the window that opened it, with the focus; on a real
  // display, waits until the window manager has framed it.
  void present(Form* opener);
  void dump_screen(std::ostream& out) const;
  bool display_facts(X11WindowFacts& facts) const;

  std::string name_;
  std::string caption_;
  int left_ = 0, top_ = 0, width_ = 640, height_ = 480;
  FontSpec font_;
  Color color_ = clBtnFace;
  bool visible_ = false;
  bool modal_ = false;
  FrameMargins frame_;
  std::vector<Control*> controls_;
  std::vector<std::unique_ptr<Control>> owned_;
  FormWidget* widget_;
  std::unique_ptr<RecordingCanvas> canvas_;
  std::unique_ptr<QPainter> painter_;
  bool canvas_used_ = false;
  QEventLoop* loop_ = nullptr;

 public:
  // Creates a control owned by the form: add<Button>("BitBtn1", ButtonKind::Bit).
  template <class T, class... Args>
  T* add(const std::string& name, Args&&... args) {
    auto control = std::make_unique<T>(this, name, std::forward<Args>(args)...);
    T* raw = control.get();
    owned_.push_back(std::move(control));
    return raw;
  }
};

// A button as the designer places one: its kind, caption, glyph and bounds.
Button* add_button(Form* form, const std::string& name, ButtonKind kind, const std::string& caption,
                   Glyph glyph, int left, int top, int width, int height);

}  // namespace vcl

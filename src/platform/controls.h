// The controls that the windows place on their forms: labels, edit fields, list
// boxes, radio groups, buttons, a memo and a panel (the string grid is in
// string_grid.h). Texts are single-byte Windows-1252, as the rest of the program keeps them.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "base/canvas.h"
#include "base/font.h"

class QWidget;

namespace vcl {

class Form;

using Handler = std::function<void()>;

class Control {
 public:
  Control(Form* form, const std::string& name, const char* kind);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& name() const { return name_; }
  const char* kind() const { return kind_; }
  Form* form() const { return form_; }

  int left() const { return left_; }
  int top() const { return top_; }
  int width() const { return width_; }
  int height() const { return height_; }
  void set_bounds(int left, int top, int width, int height);
  void set_left(int v) { set_bounds(v, top_, width_, height_); }
  void set_top(int v) { set_bounds(left_, v, width_, height_); }
  void set_width(int v) { set_bounds(left_, top_, v, height_); }
  void set_height(int v) { set_bounds(left_, top_, width_, v); }

  bool visible() const { return visible_; }
  void set_visible(bool v);
  void show() { set_visible(true); }
  void hide() { set_visible(false); }

  const FontSpec& font() const { return font_; }
  void set_font(const FontSpec& font);
  const std::string& hint() const { return hint_; }
  void set_hint(const std::string& hint);
  // Gives the control the keyboard focus (when its window is active, else when it is).
  void set_focus();
  // Whether the control (or a part of it) has its window's keyboard focus.
  bool has_focus() const;
  // The panel (or other control) this control lies on; positions are relative to it.
  Control* parent() const { return parent_; }

  // Multiplies position, size and font height by num / den (rounded).
  virtual void scale_by(int num, int den);
  // Writes the control's state, one "FORM.NAME key values" line per property.
  virtual void dump(std::ostream& out) const;

  QWidget* widget() const { return widget_; }

 protected:
  void attach(QWidget* widget, Control* parent);
  virtual void apply_font();
  std::string path() const;

  QWidget* widget_ = nullptr;

 private:
  Form* form_;
  Control* parent_ = nullptr;
  std::string name_;
  const char* kind_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  FontSpec font_;
  std::string hint_;
};

class Label : public Control {
 public:
  Label(Form* form, const std::string& name, Control* parent = nullptr);
  const std::string& caption() const { return caption_; }
  void set_caption(const std::string& text);
  void dump(std::ostream& out) const override;

 private:
  std::string caption_;
};

class Edit : public Control {
 public:
  Edit(Form* form, const std::string& name, Control* parent = nullptr);
  std::string text() const;
  // The program's change of the text: no handler runs.
  void set_text(const std::string& text);
  // A person typing the whole text anew (the script driver's `set`): the field takes
  // it, then on_change and on_exit run.
  void type_text(const std::string& text);
  Handler on_change;  // a person changed the text (each key typed)
  Handler on_exit;    // a person's typing ended (Enter, or the field left after a change)
  void dump(std::ostream& out) const override;
};

// A list of items of which at most one is selected (highlighted). Its click handler
// runs once for every change of the selection a person makes, whatever makes it: a
// click, the arrow keys, Home and End, PageUp and PageDown, typing an item's first
// letters; and once for a click on the item already selected. What the program
// changes (set_item_index, clear, add) runs nothing.
//
// Typing finds items as a person reads them: the characters typed one soon after the
// other (within the desktop's keyboard interval, and with no key that moves the
// highlight between them) make one text, matched in any case
// with the start of each item's texts to find by, from the item after the highlighted
// one (the highlighted one too while the text grows), round the end. An item is found
// by its text with its leading blanks skipped, or by the texts given with it. The same
// key typed again and again steps through the items that start with it, unless an item
// starts with the text they make.
class ListBox : public Control {
 public:
  ListBox(Form* form, const std::string& name, Control* parent = nullptr);
  void clear();
  void add(const std::string& item);
  // An item that typing finds by the texts `find_by` (leading blanks skipped) in place
  // of its own text.
  void add(const std::string& item, std::vector<std::string> find_by);
  int count() const { return static_cast<int>(items_.size()); }
  const std::string& item(int i) const { return items_.at(static_cast<std::size_t>(i)); }
  // The selected item; -1 when none is.
  int item_index() const;
  // Selects item `index` (-1: none) and brings it into view (to the middle of the list
  // when it was out of view), without running the click handler.
  void set_item_index(int index);
  // A person's click on item `index` (-1: a click that leaves no item selected).
  void click_item(int index);
  Handler on_click;
  // Draws the items in the fixed-pitch face, so that columns of figures in them line
  // up: at the largest size, up to 5/6 of the font's height and not below 8 pixels,
  // at which the longest item fits the list's width (a longer one scrolls sideways).
  void set_fixed_pitch(bool fixed);
  bool fixed_pitch() const { return fixed_pitch_; }
  // The face the items are drawn in.
  FontSpec text_font() const;
  // The pixels of an item's text the list shows without scrolling sideways: its width
  // less the frame, the vertical scroll bar and the item's margins.
  int text_room() const;
  void scale_by(int num, int den) override;
  void dump(std::ostream& out) const override;

 protected:
  void apply_font() override;

 private:
  friend class ListWidget;
  void fit_text_font();
  // The widget's selection changed: a person's doing, since the program's own changes
  // are made with the widget's signals blocked.
  void selection_changed();
  // A person's click that ended on an item (after its press, which may have changed
  // the selection already).
  void item_clicked();
  // The first item from `from` on, round the end, that typing `typed` finds; -1 for none.
  int find_typed(const std::string& typed, int from) const;
  std::vector<std::string> items_;
  std::vector<std::vector<std::string>> find_by_;  // by item; empty: the item's text
  int reported_ = -1;              // the selection the handler last ran for, or was set
  bool changed_by_press_ = false;  // the selection changed since the last mouse press
  bool fixed_pitch_ = false;
  int text_height_ = 0;
  std::size_t longest_ = 0;  // characters of the longest item
};

class RadioGroup : public Control {
 public:
  RadioGroup(Form* form, const std::string& name, Control* parent = nullptr);
  void set_caption(const std::string& caption);
  const std::string& caption() const { return caption_; }
  void set_items(const std::vector<std::string>& items);
  const std::vector<std::string>& items() const { return items_; }
  int item_index() const { return index_; }
  // Sets the selected item; when this changes the selection the click handler runs.
  void set_item_index(int index);
  Handler on_click;
  void scale_by(int num, int den) override;
  void dump(std::ostream& out) const override;

 private:
  void layout_buttons();
  std::string caption_;
  std::vector<std::string> items_;
  int index_ = -1;
};

enum class Glyph {
  None,
  Ok,
  Close,
  Print,
  Back,
  Forward,
  Chart,
  Help,
  Calculate,
  Search,
  List,
  New,
  Open,
  Save,
  Add,
  Remove
};
enum class ButtonKind { Normal, Bit, Speed, Ok };

class Button : public Control {
 public:
  Button(Form* form, const std::string& name, ButtonKind kind = ButtonKind::Normal,
         Control* parent = nullptr);
  const std::string& caption() const { return caption_; }
  void set_caption(const std::string& caption);
  void set_glyph(Glyph glyph);
  ButtonKind button_kind() const { return button_kind_; }
  // Presses the button as a person does: runs the click handler; the OK button
  // then closes its modal form.
  void click();
  Handler on_click;
  void scale_by(int num, int den) override;
  void dump(std::ostream& out) const override;

 private:
  void fit_icon();
  std::string caption_;
  ButtonKind button_kind_;
  Glyph glyph_ = Glyph::None;
};

class Memo : public Control {
 public:
  Memo(Form* form, const std::string& name, Control* parent = nullptr);
  const std::vector<std::string>& lines() const { return lines_; }
  void set_lines(const std::vector<std::string>& lines);
  // Replaces the lines with those of a Windows-1252 text file, each cut to kLineWidth
  // characters; raises std::runtime_error naming the file, lines unchanged, when it
  // cannot be opened or read, is not a regular file or has more than kMaxLines lines.
  void load_from_file(const std::string& path);
  static constexpr std::size_t kLineWidth = 1024;
  static constexpr std::size_t kMaxLines = 10000;
  void dump(std::ostream& out) const override;

 private:
  std::vector<std::string> lines_;
};

class Panel : public Control {
 public:
  Panel(Form* form, const std::string& name, Control* parent = nullptr);
  void dump(std::ostream& out) const override;
};

}  // namespace vcl

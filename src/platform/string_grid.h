// A grid of text cells, the control the windows show tables in and the circuit
// window's sheet is typed into.
#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "base/clipboard_text.h"
#include "base/font.h"
#include "platform/controls.h"
#include "platform/grid_cells.h"

namespace vcl {

// A grid of text cells. A grid for viewing shows every cell at once, with no scroll
// bars. A grid for editing (GridMode::edit) is one the user types into: it scrolls,
// keeps a cursor cell (its column and row) and shows its fixed rows and columns as
// headings; a person's typing and moving the cursor run its handlers.
enum class GridMode { view, edit };

// A block of a grid's cells: columns col .. last_col of rows row .. last_row.
struct GridBlock {
  int col = 0, row = 0, last_col = 0, last_row = 0;
  bool operator==(const GridBlock&) const = default;
};

// Texts (UTF-8) a person pastes into a grid, the first at cell col, row.
struct GridPaste {
  int col = 0, row = 0;
  TextBlock cells;
};

class StringGrid : public Control {
 public:
  StringGrid(Form* form, const std::string& name, Control* parent = nullptr,
             GridMode mode = GridMode::view);
  bool editing() const { return mode_ == GridMode::edit; }
  int col_count() const { return col_count_; }
  int row_count() const { return row_count_; }
  void set_col_count(int n);
  void set_row_count(int n);
  int fixed_cols() const { return fixed_cols_; }
  int fixed_rows() const { return fixed_rows_; }
  // The fixed (heading) columns and rows, each fewer than the grid's columns and rows.
  void set_fixed(int cols, int rows);
  int default_col_width() const { return default_col_width_; }
  void set_default_col_width(int w);
  int default_row_height() const { return default_row_height_; }
  void set_default_row_height(int h);
  int col_width(int col) const;
  void set_col_width(int col, int w);
  const std::string& cell(int col, int row) const;
  // The text of a cell inside the grid (a cell outside it is ignored). Fewer columns or
  // rows drop the texts of those taken away.
  void set_cell(int col, int row, const std::string& text);
  // A text the program keeps with a row, never shown: it moves with its row as rows are
  // inserted and removed, and goes with it (empty for none).
  const std::string& row_tag(int row) const;
  void set_row_tag(int row, const std::string& tag);
  // Inserts `count` empty rows before row `row` (row_count() adds them at the end) and
  // removes `count` rows from row `row`: the rows after move, with their cells, and the
  // cursor stays on the row it was on (on a removed row, on the row now in its place).
  // Fixed rows are not inserted before nor removed; a call that would is ignored. Each
  // costs the same whatever the number of rows.
  void insert_rows(int row, int count = 1);
  void remove_rows(int row, int count = 1);
  void set_fixed_pitch(bool fixed);
  bool fixed_pitch() const { return fixed_pitch_; }

  // The cursor cell of a grid for editing: the column and row the user acts on.
  int col() const { return col_; }
  int row() const { return row_; }
  // Moves the cursor to a cell that is not fixed and scrolls it into view, without
  // running a handler.
  void set_cursor(int col, int row);
  // Moves the cursor there and gives the grid the keyboard focus.
  void focus_cell(int col, int row);
  // The block of cells selected: the cursor cell alone unless a person (dragging the
  // mouse, Shift with a click or the arrows, a click on a heading, Ctrl+A) or the
  // program selected more.
  GridBlock selection() const;
  // Selects the cells from (col, row) to (last_col, last_row), either way round, as a
  // drag from the first to the second does: the cursor goes to the second (no handler).
  void select_block(int col, int row, int last_col, int last_row);
  // A column whose cells a person cannot type into, paste into nor empty.
  void set_col_read_only(int col, bool read_only);
  bool col_read_only(int col) const;
  // A grid for editing without a fixed column shows the number of each row (from 1,
  // below the fixed rows) at its left: the width of those headings (0 for none).
  int row_heading_width() const;
  // The width in pixels of a text (Windows-1252) in the face the grid draws its cells in.
  int text_width(const std::string& text) const;

  // The clipboard, as a person's keys use it. Ctrl+C: the selected block to the
  // desktop's clipboard as tab-separated text (clipboard_text.h); Ctrl+X the same,
  // then the block emptied; Delete empties it; Ctrl+V pastes the clipboard's text with
  // its first cell at the selection's first cell.
  void copy_selection();
  void cut_selection();
  void clear_selection();
  void paste_clipboard();
  // The grid's owner makes the changes of many cells at once: a paste (of texts that
  // are not all empty) and a block emptied. When unset, the grid makes them: a paste
  // fills cells and adds rows at the end as it needs them, and is refused, with a
  // message and nothing changed, when it passes the last column or a column read only.
  std::function<void(const GridPaste&)> on_paste;
  std::function<void(const GridBlock&)> on_clear;
  // A cell's text as Ctrl+C copies it (UTF-8); when unset, the cell's text.
  std::function<std::string(int col, int row)> on_copy_cell;
  Handler on_insert_row;   // Ctrl++ (the numeric pad's + too)
  Handler on_delete_rows;  // Ctrl+-
  // F4, or a double click, on the cursor cell: true when the owner showed a list for
  // it; otherwise a double click opens the cell for typing.
  std::function<bool()> on_cell_list;
  // A person's click on row `row` (the cursor's column stays): runs on_select.
  void select_row(int row);
  // Ends a person's typing in a cell still being edited, as leaving the cell does: the
  // cell takes the text typed (and on_edit runs).
  void commit_edit();
  // A person typing `text` into a cell: the cursor goes there, the cell takes the text
  // and on_edit runs.
  void type_cell(int col, int row, const std::string& text);
  Handler on_select;  // the cursor moved by a person
  Handler on_edit;    // a cell's text changed by a person
  // A grid for viewing: a notch of the mouse wheel over it, turned away from the
  // person (up) or towards them (down); a wheel that turns in finer steps runs them
  // once for each notch's worth.
  Handler on_wheel_up;
  Handler on_wheel_down;
  // The cell a person's typing last changed and its text before: what on_edit handles.
  struct CellEdit {
    int col = 0, row = 0;
    std::string before;
  };
  const CellEdit& last_edit() const { return last_edit_; }

  // The face the cells' text is drawn in. With a fixed pitch asked, the fixed-pitch
  // face at the largest size, up to 5/6 of the grid font's height, at which the text
  // of every cell fits inside its cell and a line of text inside a row: a figure is
  // drawn smaller, never cut. Otherwise the grid's font.
  FontSpec text_font() const;
  // Room for text inside a cell: two pixels before it, the grid line after it.
  static constexpr int kCellTextLeft = 2;
  static constexpr int kCellGridLine = 1;
  // The most characters of a cell's text the grid shows or measures, more than the widest
  // screen holds in a row: a longer text is shown cut, and the cell keeps it whole (for
  // its editor, for the program's own use).
  static constexpr std::size_t kShownChars = 4096;
  void dump(std::ostream& out) const override;

 private:
  void changed();
  // A grid for editing: its table's size, headings and cells as the grid holds them.
  void sync_table();
  void show_cell(int col, int row);
  void sync_widths();
  void store(int col, int row, const std::string& text);
  // A person's typing: the cell takes the text and on_edit runs.
  void edit(int col, int row, const std::string& text);
  // Rows inserted (or removed) from `row` by `change`, which changes the cells and the
  // counts: the view is told around it, and the cursor's moves are not handlers' business.
  void change_rows(bool insert, int row, int count, const std::function<void()>& change);
  // The view shows the cells from (col, row) to (last_col, last_row) as they are now.
  void cells_changed(int col, int row, int last_col, int last_row);
  // The clipboard's text pasted as the grid does it when on_paste is unset.
  void paste_here(const GridPaste& paste);
  GridMode mode_;
  int col_ = 1, row_ = 1;
  int col_count_ = 5, row_count_ = 5, fixed_cols_ = 1, fixed_rows_ = 1;
  int default_col_width_ = 64, default_row_height_ = 24;
  bool fixed_pitch_ = false;
  mutable int text_height_ = 0;  // the fitted face's height; 0 when to be found again
  std::map<int, int> col_widths_;
  std::vector<bool> read_only_;  // by column
  GridCells cells_;
  CellEdit last_edit_;
  friend class GridWidget;
  friend class EditGridWidget;
  friend class GridModel;
};

}  // namespace vcl

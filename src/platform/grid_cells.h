// The texts of a grid's cells, for grids of many rows: each row's texts lie in a slot of
// their own and the grid's rows are a list of slot numbers, so that rows inserted or
// removed move only those numbers (a few bytes a row, copied at memory speed). A row
// takes a slot when one of its cells is first given a text; a removed row's slot is
// emptied and used again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vcl {

class GridCells {
 public:
  // The text of a cell; empty for one never given a text.
  const std::string& at(int col, int row) const;
  // Gives the cell its text; a row's first text makes room for `cols` cells.
  void set(int col, int row, const std::string& text, int cols);
  // Inserts `count` rows without texts before row `row`; removes rows `row` to
  // row + count - 1. Rows past the last given a text are nothing to move.
  void insert_rows(int row, int count);
  void remove_rows(int row, int count);
  // A text kept with a row and moved with it, never shown (empty for none).
  const std::string& tag(int row) const;
  void set_tag(int row, const std::string& tag);
  // Drops the texts of the rows from `rows` on, and of the columns from `cols` on.
  void keep_rows(int rows);
  void keep_cols(int cols);
  // The texts of each row that has any (in no particular order), by column.
  template <typename Visit>
  void for_each_row(Visit visit) const {
    for (std::uint32_t slot : rows_)
      if (slot != kNoSlot) visit(slots_[slot].texts);
  }

 private:
  static constexpr std::uint32_t kNoSlot = UINT32_MAX;
  struct Slot {
    std::vector<std::string> texts;
    std::string tag;
  };
  void release(std::uint32_t slot);
  // The slot of the row, taken when it has none; nullptr for a row outside the grid.
  Slot* slot_of(int row);

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> rows_;  // each row's slot, or kNoSlot
  std::vector<std::uint32_t> free_;  // slots emptied, to be used again
};

}  // namespace vcl

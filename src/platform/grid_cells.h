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
  // Drops the texts of the rows from `rows` on, and of the columns from `cols` on.
  void keep_rows(int rows);
  void keep_cols(int cols);
  // The texts of each row that has any (in no particular order), by column.
  template <typename Visit>
  void for_each_row(Visit visit) const {
    for (std::uint32_t slot : rows_)
      if (slot != kNoSlot) visit(slots_[slot]);
  }

 private:
  static constexpr std::uint32_t kNoSlot = UINT32_MAX;
  void release(std::uint32_t slot);

  std::vector<std::vector<std::string>> slots_;
  std::vector<std::uint32_t> rows_;  // each row's slot, or kNoSlot
  std::vector<std::uint32_t> free_;  // slots emptied, to be used again
};

}  // namespace vcl

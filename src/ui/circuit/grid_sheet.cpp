#include "ui/circuit/grid_sheet.h"

void GridSheet::set_cell(int row, int col, const std::string& text) {
  numbers_.change(static_cast<SectionField>(col), cell(row, col), text);
  grid_.set_cell(col, row + 1, text);
}

void GridSheet::insert_rows(int at, const std::vector<SheetRow>& rows) {
  grid_.insert_rows(at + 1, static_cast<int>(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = at + 1 + static_cast<int>(i);
    for (std::size_t c = 0; c < rows[i].cells.size(); ++c)
      grid_.set_cell(static_cast<int>(c), r, rows[i][c]);
    grid_.set_row_tag(r, rows[i].file_description);
    numbers_.add(rows[i][0], rows[i][1]);
  }
}

void GridSheet::remove_rows(int at, int count) {
  for (int r = at; r < at + count; ++r) numbers_.remove(cell(r, 0), cell(r, 1));
  grid_.remove_rows(at + 1, count);
}

bool GridSheet::may_feed_others(int row) const {
  return numbers_.feeds_others(cell(row, 0), cell(row, 1));
}

// The circuit window's settings and grid as the target of the sheet's history: the
// steps of the history made on what the window shows. Row r of the sheet is row r + 1
// of the grid (below its headings); the section numbers are counted as cells change.
#pragma once

#include <functional>

#include "circuit/section_numbers.h"
#include "circuit/sheet_history.h"
#include "platform/string_grid.h"

class GridSheet : public SheetTarget {
 public:
  // `read` gives the settings the window's fields and choices show, `show` shows others.
  GridSheet(vcl::StringGrid& grid, SectionNumbers& numbers, std::function<SheetSettings()> read,
            std::function<void(const SheetSettings&)> show)
      : grid_(grid), numbers_(numbers), read_(std::move(read)), show_(std::move(show)) {}

  int row_count() const override { return grid_.row_count() - 1; }
  const std::string& cell(int row, int col) const override { return grid_.cell(col, row + 1); }
  const std::string& tag(int row) const override { return grid_.row_tag(row + 1); }
  SheetSettings settings() const override { return read_(); }
  void set_cell(int row, int col, const std::string& text) override;
  void set_tag(int row, const std::string& tag) override { grid_.set_row_tag(row + 1, tag); }
  void insert_rows(int at, const std::vector<SheetRow>& rows) override;
  void remove_rows(int at, int count) override;
  void set_settings(const SheetSettings& settings) override { show_(settings); }
  long long highest_number() const override { return numbers_.highest(); }
  bool may_feed_others(int row) const override;

 private:
  vcl::StringGrid& grid_;
  SectionNumbers& numbers_;
  std::function<SheetSettings()> read_;
  std::function<void(const SheetSettings&)> show_;
};

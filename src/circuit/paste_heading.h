// The first row of a block pasted into the circuit sheet read as a heading: the names of
// the sheet's columns (as the file writes them, or as the grid's headings show them with
// their units), in any order, each pasted column going to the column it names.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct PasteHeading {
  // Whether the row is a heading: it names a column and holds no number, and names two
  // or more when no row follows it (a lone name is text).
  bool heading = false;
  // For each of the row's cells, the sheet column it names; -1 for an empty cell.
  std::vector<int> columns;
  // Why the heading cannot be pasted by: a name the sheet does not know, or a column
  // named twice (Windows-1252).
  std::optional<std::string> refusal;
};

// The row (UTF-8 cells) read as a heading; `rows_follow` when the block has more rows.
PasteHeading paste_heading(const std::vector<std::string>& row, bool rows_follow);

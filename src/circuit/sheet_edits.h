// A person's acts on the circuit sheet as steps of its history (sheet_history.h), made
// from what the sheet holds now: a block of cells emptied, a section added or inserted,
// sections deleted, a text written in a cell, a block of texts pasted. The window and
// the tests make the same steps from the same acts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "circuit/sheet_history.h"

// A cell typed from `before` to `after`.
SheetStep typed_cell_step(int row, int col, std::string before, std::string after);
// The settings changed from `before` to `after`; the steps of one field's keys share
// `merge` (0: a step of its own).
SheetStep settings_step(SheetSettings before, SheetSettings after, int merge = 0);
// The cell's text replaced by `text`.
SheetStep cell_text_step(const SheetTarget& sheet, int row, int col, std::string text);
// The cells of the block emptied (cut, Delete); an empty step when they are empty.
SheetStep cleared_cells_step(const SheetTarget& sheet, const SheetBlock& block);
// A new section put at row `at` (0 to the row count): numbered after the highest number
// and fed by the section of the row before it (by the pump or fan at the top).
SheetStep new_row_step(const SheetTarget& sheet, int at);

// A step, or why it cannot be made (the sheet then stays as it is).
struct SheetEdit {
  std::optional<std::string> refusal;  // Windows-1252
  SheetStep step;
};

// Rows first .. first + count - 1 deleted; refused when no row would stay or when one of
// them feeds a section of another row.
SheetEdit deleted_rows_step(const SheetTarget& sheet, int first, int count);

// The block of texts (UTF-8, rows of equal length) pasted with its first cell at `row`,
// `col`:
// - a first row that names columns (their names in the file or their headings), in any
//   order, is a heading (paste_heading.h) and is not pasted: each column of the block
//   goes to the column it names from `row` on, whatever `col`, and the columns it does
//   not name keep their texts; a name the sheet does not know, a column named twice or
//   a column of texts without a name refuses the paste;
// - without a heading, columns empty in every row beyond the sheet's last column are
//   dropped; any other column beyond it refuses the paste;
// - rows beyond the last become new sections: each as new_row_step makes it at the
//   end, numbered after every number of the sheet and of the block, with the block's
//   texts in the columns it covers;
// - texts become Windows-1252; a description with characters it lacks is kept whole as
//   its row's file description (the cell shows it with '?').
// The step's place is the block pasted.
SheetEdit pasted_step(const SheetTarget& sheet, int row, int col,
                      const std::vector<std::vector<std::string>>& block);

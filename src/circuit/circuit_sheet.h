// The circuit as the circuit window edits it: the settings as the texts of its fields
// and the sections as the texts of the cells of its grid, one row per section, in the
// columns of the circuit file. Texts are Windows-1252, as the windows keep them.
//
// The sheet opens a circuit file's table of texts and saves as one (circuit_table.h),
// whatever the texts hold. The window's circuit is read as its file would be: the
// sheet's table is taken for a circuit by the code that reads the file, so the window
// refuses exactly what the file reader refuses, with its message, placed on the field
// or cell at fault.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "circuit/catalogue.h"
#include "circuit/circuit.h"
#include "circuit/circuit_check.h"
#include "circuit/circuit_table.h"

// The grid shows every column of a section, the valve last.
inline constexpr int kSheetColumns = kSectionColumns;

// One row of the grid: its cells, and the description as its file has it when the
// grid cannot show it whole.
struct SheetRow {
  std::array<std::string, kSheetColumns> cells;
  // The file's UTF-8 description of a row whose description cell shows it with '?' for
  // the characters Windows-1252 lacks; empty for any other row. It goes with its row
  // (moved, added or deleted rows keep their own) and is written back while the row's
  // description cell still shows it.
  std::string file_description;

  std::string& operator[](std::size_t column) { return cells[column]; }
  const std::string& operator[](std::size_t column) const { return cells[column]; }
  bool operator==(const SheetRow&) const = default;
};

// A description cell's text in UTF-8, as the file keeps it: the row's file description
// while the cell shows it (with '?' for what the grid cannot show), else the cell's.
std::string description_text(const std::string& cell, const std::string& file_description);

// The columns of the grid, in the order and with the names of the file's header.
const char* sheet_column_name(SectionField column);

// The heading of a column in the grid: its name and, where the file's column has one,
// its unit ("portata mc/h", "lunghezza m", "apparecchio Pa"). The file keeps the names.
std::string sheet_column_heading(SectionField column);

// The settings of a sheet: every choice and field, without the sections. A copy of the
// sheet's settings is a copy of this part alone.
struct SheetSettings {
  CircuitFluid fluid = CircuitFluid::water;
  int series = 8;  // water: the series code chosen; 0 for none
  DuctShape duct_shape = DuctShape::circular;
  // The text of each setting typed in a field, by SettingKey (fluid and series are
  // the choices above; their entries are unused).
  std::array<std::string, kSettingKeys> fields;

  std::string& field(SettingKey key) { return fields[static_cast<std::size_t>(key)]; }
  const std::string& field(SettingKey key) const { return fields[static_cast<std::size_t>(key)]; }
  bool operator==(const SheetSettings&) const = default;
};

struct CircuitSheet : SheetSettings {
  std::vector<SheetRow> rows;
};

// Whether two sheets hold the same circuit texts (fields, choices and cells).
bool same_texts(const CircuitSheet& a, const CircuitSheet& b);

// The sheet of a circuit file's table: every text as the file has it (a setting not
// given shows its default). A table without sections gives one blank row.
CircuitSheet table_sheet(const CircuitTable& table);

// The table the sheet saves as: the fields of its fluid, and one row a row that is not
// blank (`section_rows`, when given, takes the sheet row of each), blanks around a
// cell's text dropped (but a description's), decimal commas made points.
CircuitTable sheet_table(const CircuitSheet& sheet, std::vector<int>* section_rows = nullptr);

// The sheet of a new circuit: the default settings and one section fed by the pump.
CircuitSheet new_sheet();

// The text of a number field or number cell as the file takes it: a decimal comma, the
// one separator of a number typed as "0,9", becomes a point; any other text is kept.
std::string decimal_point_text(const std::string& text);

// Where a fault of the sheet lies: a settings field, a cell, or neither (a fault of the
// circuit as a whole, such as having no section).
struct SheetPlace {
  enum class Kind { none, setting, cell };
  Kind kind = Kind::none;
  SettingKey key = SettingKey::fluid;          // Kind::setting
  int row = -1;                                // Kind::cell: index into rows
  SectionField column = SectionField::number;  // Kind::cell
};

struct SheetRead {
  Circuit circuit;                   // to be used only without an error
  std::optional<std::string> error;  // the file reader's message
  SheetPlace place;                  // where the error lies
  std::vector<int> section_rows;     // the row of each section (rows left blank are skipped)
};

// The sheet read as the circuit file it stands for, against the catalogue.
SheetRead read_sheet(const CircuitSheet& sheet, const Catalogue& catalogue);

// The circuit file text of the sheet's table.
std::string sheet_file_text(const CircuitSheet& sheet);

// Adds a section after row `after` (-1: first), numbered next after the highest number
// in the sheet and fed by the section of that row; returns its row.
int add_sheet_row(CircuitSheet& sheet, int after);
// The row add_sheet_row adds: numbered `highest` + 1, fed by the section whose number
// cell holds `upstream` (nullptr: by the pump or fan).
SheetRow new_section_row(long long highest, const std::string* upstream);

// The text of a cell of a sheet's rows, by row and column.
using SheetCellText = std::function<const std::string&(int row, int col)>;
// Why rows first .. first + count - 1 of a sheet of `rows` rows cannot be deleted: no
// row would stay, or the section of one of them feeds a section of another row (the
// message names the first such section and those it feeds); nothing when they can.
std::optional<std::string> rows_delete_refusal(int rows, int first, int count,
                                               const SheetCellText& cell);
// Why the section of row `row` cannot be deleted: it is the only one, or other
// sections are fed by it; nothing when it can.
std::optional<std::string> delete_refusal(const CircuitSheet& sheet, int row);
void delete_sheet_row(CircuitSheet& sheet, int row);

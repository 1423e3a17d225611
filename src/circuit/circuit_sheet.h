// The circuit as the circuit window edits it: the settings as the texts of its fields
// and the sections as the texts of the cells of its grid, one row per section, in the
// columns of the circuit file. Texts are Windows-1252, as the windows keep them.
//
// The window's circuit is read as its file would be: the sheet is written as circuit
// file text and read by the file reader, so the window refuses exactly what the reader
// refuses, with the reader's message, placed on the field or cell at fault.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "circuit/catalogue.h"
#include "circuit/circuit.h"
#include "circuit/circuit_check.h"

inline constexpr int kSheetColumns = 9;
using SheetRow = std::array<std::string, kSheetColumns>;

// The columns of the grid, in the order and with the names of the file's header.
const char* sheet_column_name(SectionField column);

struct CircuitSheet {
  CircuitFluid fluid = CircuitFluid::water;
  int series = 8;  // water: the series code chosen; 0 for none
  DuctShape duct_shape = DuctShape::circular;
  // The text of each setting typed in a field, by SettingKey (fluid and series are
  // the choices above; their entries are unused).
  std::array<std::string, kSettingKeys> fields;
  std::vector<SheetRow> rows;
  // Descriptions read from a file that Windows-1252 cannot hold whole: the text the
  // grid shows, and the file's UTF-8 text, which a description left as shown keeps.
  std::map<std::string, std::string> originals;

  std::string& field(SettingKey key) { return fields[static_cast<std::size_t>(key)]; }
  const std::string& field(SettingKey key) const { return fields[static_cast<std::size_t>(key)]; }
};

// Whether two sheets hold the same circuit texts (fields, choices and cells).
bool same_texts(const CircuitSheet& a, const CircuitSheet& b);

// The sheet of a circuit: each value written as the circuit file writes it.
CircuitSheet circuit_sheet(const Circuit& circuit);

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

// The circuit file text of the sheet, as the reader reads it: blank rows as empty
// lines, blanks around a cell's text dropped (but a description's), decimal commas
// made points.
std::string sheet_file_text(const CircuitSheet& sheet);

// Adds a section after row `after` (-1: first), numbered next after the highest number
// in the sheet and fed by the section of that row; returns its row.
int add_sheet_row(CircuitSheet& sheet, int after);
// The row add_sheet_row adds: numbered `highest` + 1, fed by the section whose number
// cell holds `upstream` (nullptr: by the pump or fan).
SheetRow new_section_row(long long highest, const std::string* upstream);

// Why the section of row `row` cannot be deleted: it is the only one, or other
// sections are fed by it; nothing when it can.
std::optional<std::string> delete_refusal(const CircuitSheet& sheet, int row);
void delete_sheet_row(CircuitSheet& sheet, int row);

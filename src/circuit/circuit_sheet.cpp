#include "circuit/circuit_sheet.h"

#include <algorithm>
#include <map>

#include "base/text_helpers.h"
#include "circuit/circuit_file.h"
#include "circuit/circuit_table.h"
#include "circuit/circuit_text.h"

namespace {

// The section number of a row, when its cell holds one.
std::optional<long long> row_number(const SheetRow& row) {
  return parse_whole(row[0], 1, kMaxSectionNumber);
}

bool blank_row(const SheetRow& row) {
  return std::all_of(row.cells.begin(), row.cells.end(),
                     [](const std::string& cell) { return trimmed(cell).empty(); });
}

// A cell's text in the file: UTF-8; blanks around it dropped but a description's, a
// number's decimal comma made a point; a description the grid could not show whole as
// the file had it, while the cell shows it.
std::string file_cell(const SheetRow& row, SectionField column) {
  const std::string& text = row[static_cast<std::size_t>(column)];
  if (column == SectionField::description) return description_text(text, row.file_description);
  const std::string cell(trimmed(text));
  return ansi_to_utf8(section_column(column).number ? decimal_point_text(cell) : cell);
}

// A setting's text in the file, as a cell's: a number's decimal comma made a point, but
// not a title's.
std::string file_setting(const SettingRow& setting, const std::string& text) {
  const std::string typed(trimmed(text));
  return ansi_to_utf8(setting.kind == SettingKind::text ? typed : decimal_point_text(typed));
}

// Every setting but the choices of version 1 (the fluid and the series, the sheet's own
// members) is a field's text. A field of version 2 shows empty when its file does not
// give it, and is written only when not left blank, so that a file of version 1 is saved
// as version 1 while the user types nothing there.
bool typed(const SettingRow& setting) {
  return setting.kind != SettingKind::choice || setting.version >= 2;
}

}  // namespace

std::string description_text(const std::string& cell, const std::string& file_description) {
  return !file_description.empty() && utf8_to_ansi(file_description) == cell ? file_description
                                                                             : ansi_to_utf8(cell);
}

const char* sheet_column_name(SectionField column) {
  return section_column(column).name;
}

std::string sheet_column_heading(SectionField column) {
  const std::string unit = section_column(column).unit;
  return sheet_column_name(column) + (unit.empty() ? "" : " " + unit);
}

bool same_texts(const CircuitSheet& a, const CircuitSheet& b) {
  return static_cast<const SheetSettings&>(a) == static_cast<const SheetSettings&>(b) &&
         std::equal(a.rows.begin(), a.rows.end(), b.rows.begin(), b.rows.end(),
                    [](const SheetRow& x, const SheetRow& y) { return x.cells == y.cells; });
}

CircuitSheet table_sheet(const CircuitTable& table) {
  CircuitSheet sheet;
  sheet.fluid =
      table.setting(SettingKey::fluid) == "aria" ? CircuitFluid::air : CircuitFluid::water;
  if (const std::optional<std::string>& series = table.setting(SettingKey::series)) {
    if (sheet.fluid == CircuitFluid::water)
      sheet.series = static_cast<int>(parse_whole(*series, 0, 1000000).value_or(0));
    else
      sheet.duct_shape = *series == "rettangolari" ? DuctShape::rectangular : DuctShape::circular;
  }
  // A setting not given shows the value it takes.
  Circuit air;
  air.settings.fluid = CircuitFluid::air;
  const CircuitTable defaults = circuit_table(air);
  for (const SettingRow& setting : circuit_settings()) {
    if (!typed(setting)) continue;
    const std::optional<std::string>& given = table.setting(setting.key);
    sheet.field(setting.key) =
        utf8_to_ansi(given ? *given : defaults.setting(setting.key).value_or(""));
  }
  const TableCells& cells = table.sections;
  sheet.rows.reserve(cells.rows());
  for (std::size_t r = 0; r < cells.rows(); ++r) {
    SheetRow row;
    for (int c = 0; c < kSheetColumns; ++c)
      row.cells[static_cast<std::size_t>(c)] =
          utf8_to_ansi(cells.cell(r, static_cast<SectionField>(c)));
    const std::string_view description = cells.cell(r, SectionField::description);
    if (ansi_to_utf8(row[static_cast<std::size_t>(SectionField::description)]) != description)
      row.file_description = std::string(description);
    sheet.rows.push_back(std::move(row));
  }
  if (sheet.rows.empty()) sheet.rows.emplace_back();
  return sheet;
}

CircuitTable sheet_table(const CircuitSheet& sheet, std::vector<int>* section_rows) {
  CircuitTable table;
  const bool air = sheet.fluid == CircuitFluid::air;
  // The choices written by their rows' rules.
  CircuitSettings chosen;
  chosen.fluid = sheet.fluid;
  chosen.series = sheet.series;
  chosen.duct_shape = sheet.duct_shape;
  for (const SettingRow& setting : circuit_settings()) {
    if (!typed(setting)) {
      table.setting(setting.key) = setting.write(chosen);
      continue;
    }
    if ((setting.air_only && !air) || (setting.water_only && air)) continue;
    const std::string& text = sheet.field(setting.key);
    if (setting.version >= 2 && trimmed(text).empty()) continue;
    table.setting(setting.key) = file_setting(setting, text);
  }
  if (section_rows) section_rows->clear();
  for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
    const SheetRow& row = sheet.rows[r];
    if (blank_row(row)) continue;
    std::array<std::string, kSectionColumns> texts;
    std::array<std::string_view, kSectionColumns> cells;
    for (int c = 0; c < kSheetColumns; ++c)
      texts[static_cast<std::size_t>(c)] = file_cell(row, static_cast<SectionField>(c));
    for (int c = 0; c < kSectionColumns; ++c)
      cells[static_cast<std::size_t>(c)] = texts[static_cast<std::size_t>(c)];
    table.sections.add_row(cells);
    if (section_rows) section_rows->push_back(static_cast<int>(r));
  }
  return table;
}

CircuitSheet new_sheet() {
  CircuitSheet sheet = table_sheet(circuit_table(Circuit{}));
  // A new section has its flow and length to be typed.
  sheet.rows = {SheetRow{{"1", "0", "", "", "", "0", "", "0", "0", ""}, {}}};
  return sheet;
}

std::string decimal_point_text(const std::string& text) {
  if (std::count(text.begin(), text.end(), ',') != 1 || text.find('.') != std::string::npos)
    return text;
  std::string out = text;
  std::replace(out.begin(), out.end(), ',', '.');
  return parse_decimal(out) ? out : text;
}

std::string sheet_file_text(const CircuitSheet& sheet) {
  return circuit_table_text(sheet_table(sheet));
}

SheetRead read_sheet(const CircuitSheet& sheet, const Catalogue& catalogue) {
  SheetRead out;
  TableCircuit read = table_circuit(sheet_table(sheet, &out.section_rows), catalogue);
  if (!read.fault) {
    out.circuit = std::move(read.circuit);
    return out;
  }
  const CircuitFault& fault = *read.fault;
  out.error = fault.message;
  const auto section = static_cast<std::size_t>(fault.section);
  if (fault.in_settings) {
    out.place.kind = SheetPlace::Kind::setting;
    out.place.key = fault.key;
  } else if (fault.section >= 0 && section < out.section_rows.size()) {
    out.place.kind = SheetPlace::Kind::cell;
    out.place.row = out.section_rows[section];
    out.place.column = fault.field;
  }
  out.section_rows.clear();
  return out;
}

SheetRow new_section_row(long long highest, const std::string* upstream) {
  SheetRow row{{std::to_string(highest + 1), "0", "", "", "", "0", "", "0", "0", ""}, {}};
  if (upstream != nullptr) {
    const std::optional<long long> number = parse_whole(*upstream, 1, kMaxSectionNumber);
    row[1] = number ? std::to_string(*number) : std::string(trimmed(*upstream));
  }
  return row;
}

int add_sheet_row(CircuitSheet& sheet, int after) {
  long long highest = 0;
  for (const SheetRow& row : sheet.rows) highest = std::max(highest, row_number(row).value_or(0));
  after = std::clamp(after, -1, static_cast<int>(sheet.rows.size()) - 1);
  SheetRow row = new_section_row(highest, after >= 0 ? &sheet.rows[after][0] : nullptr);
  sheet.rows.insert(sheet.rows.begin() + (after + 1), std::move(row));
  return after + 1;
}

std::optional<std::string> rows_delete_refusal(int rows, int first, int count,
                                               const SheetCellText& cell) {
  if (first < 0 || count < 1 || first + count > rows) return std::nullopt;
  if (count == rows) return std::string("il circuito deve avere almeno un tratto");
  // The numbers of the rows deleted, each with the sections of the other rows it feeds.
  std::map<long long, int> feeding;  // number -> its first row among those deleted
  for (int r = first; r < first + count; ++r)
    if (const std::optional<long long> n = parse_whole(cell(r, 0), 1, kMaxSectionNumber))
      feeding.emplace(*n, r);
  if (feeding.empty()) return std::nullopt;
  std::map<int, std::pair<std::string, int>> fed;  // first deleted row -> names, count
  for (int r = 0; r < rows; ++r) {
    if (r >= first && r < first + count) continue;
    const std::optional<long long> up = parse_whole(cell(r, 1), 1, kMaxSectionNumber);
    const auto it = up ? feeding.find(*up) : feeding.end();
    if (it == feeding.end()) continue;
    auto& [names, n] = fed[it->second];
    if (++n <= 10) names += (names.empty() ? "" : ", ") + std::string(trimmed(cell(r, 0)));
  }
  if (fed.empty()) return std::nullopt;
  const auto& [row, list] = *fed.begin();
  std::string names = list.first;
  const int n = list.second;
  if (n > 10) names += " e altri " + std::to_string(n - 10);
  return "il tratto " + std::to_string(*parse_whole(cell(row, 0), 1, kMaxSectionNumber)) +
         " alimenta " + (n == 1 ? "il tratto " : "i tratti ") + names +
         ": eliminare prima quelli o cambiarne il tratto a monte";
}

std::optional<std::string> delete_refusal(const CircuitSheet& sheet, int row) {
  return rows_delete_refusal(
      static_cast<int>(sheet.rows.size()), row, 1, [&](int r, int c) -> const std::string& {
        return sheet.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      });
}

void delete_sheet_row(CircuitSheet& sheet, int row) {
  if (row < 0 || row >= static_cast<int>(sheet.rows.size())) return;
  sheet.rows.erase(sheet.rows.begin() + row);
}

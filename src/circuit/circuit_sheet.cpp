#include "circuit/circuit_sheet.h"

#include <algorithm>

#include "circuit/circuit_file.h"
#include "circuit/circuit_text.h"

namespace {

constexpr SectionField kColumns[kSheetColumns] = {
    SectionField::number, SectionField::upstream,  SectionField::flow,
    SectionField::length, SectionField::k,         SectionField::fittings,
    SectionField::size,   SectionField::equipment, SectionField::description};

bool is_number_column(SectionField column) {
  return column == SectionField::flow || column == SectionField::length ||
         column == SectionField::k || column == SectionField::equipment;
}

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::string optional_text(const std::optional<double>& value) {
  return value ? exact_number(*value) : std::string();
}

// The section number of a row, when its cell holds one.
std::optional<long long> row_number(const SheetRow& row) {
  return parse_whole(row[0], 1, kMaxSectionNumber);
}

bool blank_row(const SheetRow& row) {
  return std::all_of(row.begin(), row.end(),
                     [](const std::string& cell) { return trimmed(cell).empty(); });
}

// A cell's text in the file: UTF-8, on one line, quoted as RFC 4180 wants.
std::string file_cell(const CircuitSheet& sheet, SectionField column, const std::string& text) {
  std::string cell = column == SectionField::description ? text : trimmed(text);
  if (is_number_column(column)) cell = decimal_point_text(cell);
  const auto original = sheet.originals.find(cell);
  cell = column == SectionField::description && original != sheet.originals.end()
             ? original->second
             : ansi_to_utf8(cell);
  std::replace(cell.begin(), cell.end(), '\n', ' ');
  std::replace(cell.begin(), cell.end(), '\r', ' ');
  return csv_field(cell);
}

// A setting's text in the file: on one line, never quoted (the reader takes a quoted
// value as it stands, and a value never needs a comma).
std::string file_setting(const std::string& text) {
  std::string value = ansi_to_utf8(decimal_point_text(trimmed(text)));
  std::replace(value.begin(), value.end(), '\n', ' ');
  std::replace(value.begin(), value.end(), '\r', ' ');
  return csv_field(value);
}

// What each line of the sheet's file text holds, and the column (in characters, from
// 1) at which each of its fields starts.
struct LinePlace {
  SheetPlace place;
  std::vector<int> starts;
};

int characters(std::string_view text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

struct SheetText {
  std::string text;
  std::vector<LinePlace> lines;

  void add_line(const std::vector<std::string>& fields, SheetPlace place) {
    LinePlace line{place, {}};
    int column = 1;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (i > 0) {
        text += ',';
        ++column;
      }
      line.starts.push_back(column);
      text += fields[i];
      column += characters(fields[i]);
    }
    text += '\n';
    lines.push_back(std::move(line));
  }
};

SheetText sheet_text(const CircuitSheet& sheet) {
  SheetText out;
  const bool air = sheet.fluid == CircuitFluid::air;
  out.add_line({kCircuitFirstLine, "1"}, {});
  auto setting = [&](SettingKey key, const std::string& value) {
    SheetPlace place;
    place.kind = SheetPlace::Kind::setting;
    place.key = key;
    out.add_line({setting_name(key), value}, place);
  };
  auto field = [&](SettingKey key) { setting(key, file_setting(sheet.field(key))); };
  setting(SettingKey::fluid, air ? "aria" : "acqua");
  field(SettingKey::temperature);
  if (air) field(SettingKey::altitude);
  setting(SettingKey::series,
          air ? (sheet.duct_shape == DuctShape::circular ? "circolari" : "rettangolari")
              : std::to_string(sheet.series));
  field(SettingKey::roughness);
  field(SettingKey::max_loss);
  field(SettingKey::max_velocity);
  if (air) {
    field(SettingKey::max_height);
    field(SettingKey::max_ratio);
  }
  field(SettingKey::margin);
  out.add_line({}, {});
  out.add_line({kCircuitSectionHeader}, {});
  for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
    const SheetRow& row = sheet.rows[r];
    if (blank_row(row)) {
      out.add_line({}, {});
      continue;
    }
    std::vector<std::string> cells;
    for (int c = 0; c < kSheetColumns; ++c) cells.push_back(file_cell(sheet, kColumns[c], row[c]));
    SheetPlace place;
    place.kind = SheetPlace::Kind::cell;
    place.row = static_cast<int>(r);
    out.add_line(cells, place);
  }
  return out;
}

}  // namespace

const char* sheet_column_name(SectionField column) {
  switch (column) {
    case SectionField::number:
      return "tratto";
    case SectionField::upstream:
      return "monte";
    case SectionField::flow:
      return "portata";
    case SectionField::length:
      return "lunghezza";
    case SectionField::k:
      return "k";
    case SectionField::fittings:
      return "pezzi";
    case SectionField::size:
      return "misura";
    case SectionField::equipment:
      return "apparecchio";
    case SectionField::description:
      return "descrizione";
  }
  return "";
}

bool same_texts(const CircuitSheet& a, const CircuitSheet& b) {
  return a.fluid == b.fluid && a.series == b.series && a.duct_shape == b.duct_shape &&
         a.fields == b.fields && a.rows == b.rows;
}

CircuitSheet circuit_sheet(const Circuit& circuit) {
  CircuitSheet sheet;
  const CircuitSettings& s = circuit.settings;
  sheet.fluid = s.fluid;
  sheet.series = s.series;
  sheet.duct_shape = s.duct_shape;
  sheet.field(SettingKey::temperature) = exact_number(s.temperature);
  sheet.field(SettingKey::altitude) = exact_number(s.altitude);
  sheet.field(SettingKey::roughness) = optional_text(s.roughness);
  sheet.field(SettingKey::max_loss) = exact_number(s.max_loss);
  sheet.field(SettingKey::max_velocity) = exact_number(s.max_velocity);
  sheet.field(SettingKey::max_height) = optional_text(s.max_height);
  sheet.field(SettingKey::max_ratio) = exact_number(s.max_ratio);
  sheet.field(SettingKey::margin) = exact_number(s.margin);
  for (const CircuitSection& c : circuit.sections) {
    std::string fittings;
    for (const FittingCount& f : c.fittings)
      fittings += (fittings.empty() ? "" : ";") + f.code + '*' + std::to_string(f.count);
    SheetRow row = {
        std::to_string(c.number), std::to_string(c.upstream), optional_text(c.flow),
        exact_number(c.length),   exact_number(c.k),          utf8_to_ansi(fittings),
        std::to_string(c.size),   exact_number(c.equipment),  utf8_to_ansi(c.description)};
    if (ansi_to_utf8(row[8]) != c.description) sheet.originals.emplace(row[8], c.description);
    sheet.rows.push_back(std::move(row));
  }
  return sheet;
}

CircuitSheet new_sheet() {
  Circuit circuit;
  CircuitSection first;
  first.number = 1;
  circuit.sections.push_back(first);
  CircuitSheet sheet = circuit_sheet(circuit);
  // A new section has its flow and length to be typed.
  sheet.rows[0] = {"1", "0", "", "", "0", "", "0", "0", ""};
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
  return sheet_text(sheet).text;
}

SheetRead read_sheet(const CircuitSheet& sheet, const Catalogue& catalogue) {
  const SheetText text = sheet_text(sheet);
  SheetRead out;
  CircuitRead read = parse_circuit(text.text, "", catalogue);
  if (read.error) {
    out.error = read.error->message;
    const std::size_t line = static_cast<std::size_t>(read.error->line);
    if (line >= 1 && line <= text.lines.size()) {
      const LinePlace& at = text.lines[line - 1];
      out.place = at.place;
      if (at.place.kind == SheetPlace::Kind::cell) {
        int field = 0;
        for (std::size_t i = 0; i < at.starts.size(); ++i)
          if (at.starts[i] <= read.error->column) field = static_cast<int>(i);
        out.place.column = kColumns[std::min(field, kSheetColumns - 1)];
      }
    }
    return out;
  }
  out.circuit = std::move(read.circuit);
  for (const LinePlace& line : text.lines)
    if (line.place.kind == SheetPlace::Kind::cell) out.section_rows.push_back(line.place.row);
  return out;
}

SheetRow new_section_row(long long highest, const std::string* upstream) {
  SheetRow row = {std::to_string(highest + 1), "0", "", "", "0", "", "0", "0", ""};
  if (upstream != nullptr) {
    const std::optional<long long> number = parse_whole(*upstream, 1, kMaxSectionNumber);
    row[1] = number ? std::to_string(*number) : trimmed(*upstream);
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

std::optional<std::string> delete_refusal(const CircuitSheet& sheet, int row) {
  if (row < 0 || row >= static_cast<int>(sheet.rows.size())) return std::nullopt;
  if (sheet.rows.size() == 1) return std::string("il circuito deve avere almeno un tratto");
  const std::optional<long long> number = row_number(sheet.rows[row]);
  if (!number) return std::nullopt;
  std::string fed;
  int count = 0;
  for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
    if (static_cast<int>(r) == row) continue;
    if (parse_whole(sheet.rows[r][1], 1, kMaxSectionNumber) != number) continue;
    if (++count <= 10) fed += (fed.empty() ? "" : ", ") + trimmed(sheet.rows[r][0]);
  }
  if (count == 0) return std::nullopt;
  if (count > 10) fed += " e altri " + std::to_string(count - 10);
  return "il tratto " + std::to_string(*number) + " alimenta " +
         (count == 1 ? "il tratto " : "i tratti ") + fed +
         ": eliminare prima quelli o cambiarne il tratto a monte";
}

void delete_sheet_row(CircuitSheet& sheet, int row) {
  if (row < 0 || row >= static_cast<int>(sheet.rows.size())) return;
  sheet.rows.erase(sheet.rows.begin() + row);
}

#include "circuit/circuit_file.h"

#include <algorithm>
#include <array>

#include "base/escaped_text.h"
#include "base/output_file.h"
#include "circuit/circuit_check.h"
#include "circuit/circuit_text.h"
#include "circuit/file_io.h"

std::string CircuitError::text() const {
  std::string out = escaped_bytes(file);
  if (line > 0) out += (out.empty() ? "riga " : ", riga ") + std::to_string(line);
  if (column > 0) out += ", colonna " + std::to_string(column);
  if (!out.empty()) out += ": ";
  return out + message;
}

namespace {

constexpr std::size_t kNoOffset = static_cast<std::size_t>(-1);

// Whether every field of the record is empty.
bool blank(const std::vector<CsvField>& fields, const CsvRecords& records) {
  for (const CsvField& f : fields)
    if (!f.text.empty()) return false;
  return records.filled_beyond() == kNoOffset;
}

// The offset of the record's first field from `used` on that is not empty; kNoOffset
// when the record is its `used` fields padded with empty ones, as a spreadsheet pads
// rows to the widest one.
std::size_t filled_from(const std::vector<CsvField>& fields, const CsvRecords& records,
                        std::size_t used) {
  for (std::size_t i = used; i < fields.size(); ++i)
    if (!fields[i].text.empty()) return fields[i].offset;
  return records.filled_beyond();
}

bool is_line(const std::vector<CsvField>& fields, const CsvRecords& records, std::size_t used) {
  return fields.size() >= used && filled_from(fields, records, used) == kNoOffset;
}

// A text of the file quoted in a message: cut to 40 characters, its control
// characters escaped.
std::string shown(std::string_view text) {
  return escaped_bytes(utf8_prefix(text, kDescriptionLength));
}

// The row of the setting the file names `name`.
std::optional<std::size_t> row_of(SettingTable settings, std::string_view name) {
  for (std::size_t i = 0; i < settings.size(); ++i)
    if (name == settings[i].name) return i;
  return std::nullopt;
}

// The columns of a section line: the field of each, in line order, the `count` first
// given by the header, the others (missing from it) after them.
struct SectionColumns {
  std::array<SectionField, kSectionColumns> field{};
  std::size_t count = 0;
};

// Version 1: the columns of version 1, in the order of its fixed header; the others
// after them.
constexpr std::size_t version_1_count() {
  std::size_t n = 0;
  for (const SectionColumn& c : kSectionColumnTable) n += c.version == 1 ? 1 : 0;
  return n;
}
constexpr std::size_t kVersion1Columns = version_1_count();
SectionColumns version_1_columns() {
  SectionColumns c;
  std::size_t later = kVersion1Columns;
  for (const SectionColumn& column : kSectionColumnTable)
    if (column.version == 1)
      c.field[c.count++] = column.field;
    else
      c.field[later++] = column.field;
  return c;
}

struct HeaderFault {
  std::size_t offset;  // kNoOffset: the header's start
  std::string message;
};

// A version 2 header: columns matched by name in any order, each at most once, tratto,
// monte and lunghezza required; empty fields after the last name are a spreadsheet's
// padding.
std::optional<HeaderFault> read_header(const std::vector<CsvField>& fields,
                                       const CsvRecords& records, SectionColumns& columns) {
  std::size_t named = fields.size();
  while (named > 0 && fields[named - 1].text.empty()) --named;
  if (records.filled_beyond() != kNoOffset)
    return HeaderFault{
        records.filled_beyond(),
        "troppe colonne nell'intestazione dei tratti: al piu " + std::to_string(kSectionColumns)};
  std::array<bool, kSectionColumns> seen{};
  for (std::size_t i = 0; i < named; ++i) {
    const std::string& name = fields[i].text;
    if (name.empty())
      return HeaderFault{fields[i].offset, "colonna senza nome nell'intestazione dei tratti"};
    int f = 0;
    while (f < kSectionColumns && name != kSectionColumnTable[static_cast<std::size_t>(f)].name)
      ++f;
    if (f == kSectionColumns)
      return HeaderFault{fields[i].offset, "colonna \"" + shown(name) +
                                               "\" sconosciuta nell'intestazione dei tratti"};
    if (seen[static_cast<std::size_t>(f)])
      return HeaderFault{fields[i].offset,
                         "colonna " + name + " ripetuta nell'intestazione dei tratti"};
    seen[static_cast<std::size_t>(f)] = true;
    columns.field[columns.count++] = static_cast<SectionField>(f);
  }
  for (const SectionColumn& c : kSectionColumnTable)
    if (c.required && !seen[static_cast<std::size_t>(c.field)])
      return HeaderFault{
          kNoOffset, std::string("manca la colonna ") + c.name + " nell'intestazione dei tratti"};
  std::size_t missing = columns.count;
  for (int f = 0; f < kSectionColumns; ++f)
    if (!seen[static_cast<std::size_t>(f)]) columns.field[missing++] = static_cast<SectionField>(f);
  return std::nullopt;
}

CircuitError error_at(const std::string& file_name, TextPosition at, std::string message) {
  return CircuitError{file_name, at.line, at.column, std::move(message)};
}

// Where a fault of the table's circuit stands in its file.
TextPosition fault_position(const TableRead& read, const CircuitFault& fault) {
  if (fault.in_settings)
    return read.table.setting(fault.key) ? read.places.settings[static_cast<std::size_t>(fault.key)]
                                         : read.places.settings_start;
  const auto row = static_cast<std::size_t>(fault.section);
  if (fault.section >= 0 && row < read.table.sections.rows())
    return read.places.cell(row, fault.field);
  return read.places.end;
}

CircuitRead circuit_of(const TableRead& read, const std::string& file_name,
                       const Catalogue& catalogue) {
  CircuitRead out;
  if (read.error) {
    out.error = read.error;
    return out;
  }
  TableCircuit c = table_circuit(read.table, catalogue);
  if (c.fault) {
    out.error = error_at(file_name, fault_position(read, *c.fault), c.fault->message);
    return out;
  }
  out.circuit = std::move(c.circuit);
  return out;
}

// Why a circuit file's text is too large, `settings_bytes` of it before the sections'
// header: nothing when it is not.
std::optional<std::string> oversized(std::size_t settings_bytes, std::size_t text_bytes) {
  const auto mib = [](long long bytes) { return std::to_string(bytes / (1024 * 1024)) + " MiB"; };
  if (static_cast<long long>(settings_bytes) > kMaxCircuitSettingsBytes)
    return "file troppo grande (impostazioni di piu di " + mib(kMaxCircuitSettingsBytes) + ")";
  if (static_cast<long long>(text_bytes - settings_bytes) > kMaxCircuitFileBytes)
    return "file troppo grande (tratti di piu di " + mib(kMaxCircuitFileBytes) + ")";
  return std::nullopt;
}

// The text of the table's file before the sections' header: the first line, the
// settings and the empty line after them.
std::string settings_text(const CircuitTable& table, SettingTable settings, bool version_2) {
  std::string out = std::string(kCircuitFirstLine) + (version_2 ? ",2\n" : ",1\n");
  for (std::size_t i = 0; i < settings.size() && i < table.settings.size(); ++i)
    if (const std::optional<std::string>& value = table.settings[i]) {
      out += settings[i].name;
      out += ',' + csv_field(*value) + '\n';
    }
  out += '\n';
  return out;
}

}  // namespace

TableRead read_circuit_table(std::string_view text, const std::string& file_name,
                             SettingTable settings) {
  TableRead r;
  r.table.settings.assign(settings.size(), std::nullopt);
  r.places.settings.resize(settings.size());
  auto fail = [&](std::size_t offset, std::string message) {
    TableRead failed;
    failed.error = error_at(file_name, text_position(text, offset), std::move(message));
    return failed;
  };
  if (static_cast<long long>(text.size()) > kMaxCircuitReadBytes)
    return fail(0, "file troppo grande (piu di " +
                       std::to_string(kMaxCircuitReadBytes / (1024 * 1024)) + " MiB)");
  if (const std::size_t bad = invalid_utf8_at(text); bad != std::string_view::npos)
    return fail(bad, "il testo non e UTF-8");
  const std::size_t start = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  // No line holds more than a section line's fields: the rest are only counted.
  CsvRecords records(text, start, kSectionColumns);
  std::vector<CsvField> fields;
  TextPositions positions(text);

  // The first line: the format and its version.
  constexpr const char* kFirstLineWanted =
      "prima riga attesa: VELNARO circuito,2 (o VELNARO circuito,1)";
  if (!records.next(fields) || fields[0].text != kCircuitFirstLine)
    return records.failed() ? fail(records.error_offset(), csv_fault_text(records.fault()))
                            : fail(start, kFirstLineWanted);
  if (!is_line(fields, records, 2)) return fail(records.record_end(), kFirstLineWanted);
  if (fields[1].text != "1" && fields[1].text != "2")
    return fail(fields[1].offset,
                "versione \"" + shown(fields[1].text) + "\" del formato non gestita");
  const bool version_1 = fields[1].text == "1";

  // The settings, up to an empty line.
  r.places.settings_start = positions.at(records.record_end());
  bool ended = false;
  while (records.next(fields)) {
    if (blank(fields, records)) {
      ended = true;
      break;
    }
    if (fields[0].text == "tratto")
      return fail(fields[0].offset, "manca la riga vuota tra le impostazioni e i tratti");
    const std::optional<std::size_t> row = row_of(settings, fields[0].text);
    if (!row)
      return fail(fields[0].offset, "impostazione sconosciuta \"" + shown(fields[0].text) + "\"");
    if (version_1 && settings[*row].version >= 2)
      return fail(fields[0].offset, "impostazione " + fields[0].text +
                                        " della versione 2 del formato: la prima riga deve "
                                        "essere VELNARO circuito,2");
    if (!is_line(fields, records, 2))
      return fail(fields.size() < 2 ? records.record_end() : filled_from(fields, records, 2),
                  "attesa una riga chiave,valore");
    std::optional<std::string>& slot = r.table.settings[*row];
    if (slot) return fail(fields[0].offset, "impostazione " + fields[0].text + " ripetuta");
    slot = std::move(fields[1].text);
    r.places.settings[*row] = positions.at(fields[1].offset);
  }
  if (records.failed()) return fail(records.error_offset(), csv_fault_text(records.fault()));
  if (!ended) return fail(text.size(), "mancano la riga vuota e l'intestazione dei tratti");
  if (const std::optional<CircuitFault> fault = choice_fault(r.table)) {
    TableRead failed;
    failed.error = error_at(file_name, r.places.settings[static_cast<std::size_t>(fault->key)],
                            fault->message);
    return failed;
  }

  // The header of the sections: the column of each field of a section line.
  while (records.next(fields) && blank(fields, records)) {
  }
  if (records.failed()) return fail(records.error_offset(), csv_fault_text(records.fault()));
  if (fields.empty())
    return fail(text.size(), std::string("intestazione dei tratti attesa: ") +
                                 (version_1 ? kCircuitSectionHeader : kCircuitSectionHeader2));
  if (const std::optional<std::string> too_large = oversized(records.record_offset(), text.size()))
    return fail(0, *too_large);
  SectionColumns columns;
  if (version_1) {
    std::string header;
    for (std::size_t i = 0; i < std::min(fields.size(), kVersion1Columns); ++i)
      header += (i ? "," : "") + fields[i].text;
    if (header != kCircuitSectionHeader || !is_line(fields, records, kVersion1Columns))
      return fail(records.record_offset(),
                  std::string("intestazione dei tratti attesa: ") + kCircuitSectionHeader);
    columns = version_1_columns();
  } else if (const std::optional<HeaderFault> fault = read_header(fields, records, columns)) {
    return fail(fault->offset == kNoOffset ? records.record_offset() : fault->offset,
                fault->message);
  }

  // The sections, one row a line that is not empty. The cells take at most the rest of
  // the text.
  TableCells& cells = r.table.sections;
  cells.reserve(text.size() - records.record_end());
  // The places of at most one row a line left, and of no more rows than a circuit holds.
  const auto lines_left = static_cast<std::size_t>(std::count(
      text.begin() + static_cast<std::ptrdiff_t>(records.record_end()), text.end(), '\n'));
  r.places.cells.reserve((std::min(lines_left, static_cast<std::size_t>(kMaxCircuitSections)) + 1) *
                         kSectionColumns);
  while (records.next(fields)) {
    if (blank(fields, records)) continue;
    if (cells.rows() == static_cast<std::size_t>(kMaxCircuitSections))
      return fail(records.record_offset(), "piu di " + std::to_string(kMaxCircuitSections) +
                                               " tratti, il massimo che il programma accetta");
    if (const std::size_t extra = filled_from(fields, records, columns.count); extra != kNoOffset)
      return fail(extra, "troppi campi: attesi " + std::to_string(columns.count));
    std::array<std::string_view, kSectionColumns> row{};
    std::array<TextPosition, kSectionColumns> places{};
    const std::size_t given = std::min(fields.size(), columns.count);
    for (std::size_t i = 0; i < given; ++i) {
      const auto field = static_cast<std::size_t>(columns.field[i]);
      row[field] = fields[i].text;
      places[field] = positions.at(fields[i].offset);
    }
    // A field missing from its line, or a column missing from the header, is named at
    // the end of its line.
    if (given < kSectionColumns) {
      const TextPosition end = positions.at(records.record_end());
      for (std::size_t i = given; i < kSectionColumns; ++i)
        places[static_cast<std::size_t>(columns.field[i])] = end;
    }
    r.places.cells.insert(r.places.cells.end(), places.begin(), places.end());
    cells.add_row(row);
  }
  if (records.failed()) return fail(records.error_offset(), csv_fault_text(records.fault()));
  cells.shrink_to_fit();
  r.places.end = positions.at(text.size());
  return r;
}

TableRead read_circuit_table_file(const std::string& path) {
  std::string error;
  const std::optional<std::string> text = read_text_file(path, kMaxCircuitReadBytes, error);
  if (!text) {
    TableRead out;
    out.error = CircuitError{path, 0, 0, error};
    return out;
  }
  return read_circuit_table(*text, path);
}

std::string circuit_table_text(const CircuitTable& table, SettingTable settings) {
  const bool version_2 = uses_version_2(table, settings);
  std::string out = settings_text(table, settings, version_2);
  const TableCells& cells = table.sections;
  // The columns written: those of the version, less those written only when used that
  // no section uses.
  std::array<bool, kSectionColumns> written{};
  for (const SectionColumn& column : kSectionColumnTable) {
    bool& w = written[static_cast<std::size_t>(column.field)];
    w = version_2 || column.version < 2;
    if (w && column.when_used) {
      w = false;
      for (std::size_t row = 0; row < cells.rows() && !w; ++row)
        w = !cells.cell(row, column.field).empty();
    }
  }
  bool first_name = true;
  for (const SectionColumn& column : kSectionColumnTable)
    if (written[static_cast<std::size_t>(column.field)]) {
      out += (first_name ? "" : ",") + std::string(column.name);
      first_name = false;
    }
  out += '\n';
  for (std::size_t row = 0; row < cells.rows(); ++row) {
    bool first = true;
    for (const SectionColumn& column : kSectionColumnTable) {
      if (!written[static_cast<std::size_t>(column.field)]) continue;
      if (!first) out += ',';
      first = false;
      out += csv_field(cells.cell(row, column.field));
    }
    out += '\n';
  }
  return out;
}

std::optional<std::string> unwritable_table(const CircuitTable& table) {
  if (table.sections.rows() > static_cast<std::size_t>(kMaxCircuitSections))
    return "piu di " + std::to_string(kMaxCircuitSections) +
           " tratti, il massimo che il programma accetta";
  const SettingTable settings = circuit_settings();
  return oversized(settings_text(table, settings, uses_version_2(table, settings)).size(),
                   circuit_table_text(table, settings).size());
}

CircuitRead parse_circuit(std::string_view text, const std::string& file_name,
                          const Catalogue& catalogue) {
  return circuit_of(read_circuit_table(text, file_name), file_name, catalogue);
}

CircuitRead read_circuit_file(const std::string& path, const Catalogue& catalogue) {
  // The file's text is let go once its table is read.
  return circuit_of(read_circuit_table_file(path), path, catalogue);
}

std::string circuit_file_text(const Circuit& circuit) {
  return circuit_table_text(circuit_table(circuit));
}

std::optional<CircuitError> save_circuit_file(const CircuitTable& table, const std::string& path) {
  if (const std::optional<std::string> error = write_output_file(path, circuit_table_text(table)))
    return CircuitError{path, 0, 0, *error};
  return std::nullopt;
}

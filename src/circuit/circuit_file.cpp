#include "circuit/circuit_file.h"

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

std::optional<SettingKey> key_of(std::string_view name) {
  for (int k = 0; k < kSettingKeys; ++k)
    if (name == setting_name(static_cast<SettingKey>(k))) return static_cast<SettingKey>(k);
  return std::nullopt;
}

CircuitError error_at(const std::string& file_name, TextPosition at, std::string message) {
  return CircuitError{file_name, at.line, at.column, std::move(message)};
}

// Where a fault of the table's circuit stands in its file.
TextPosition fault_position(const TableRead& read, const CircuitFault& fault) {
  if (fault.in_settings)
    return read.table.setting(fault.key) ? read.places.settings[static_cast<int>(fault.key)]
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

}  // namespace

TableRead read_circuit_table(std::string_view text, const std::string& file_name) {
  TableRead r;
  auto fail = [&](std::size_t offset, std::string message) {
    TableRead failed;
    failed.error = error_at(file_name, text_position(text, offset), std::move(message));
    return failed;
  };
  if (static_cast<long long>(text.size()) > kMaxCircuitFileBytes)
    return fail(0, "file troppo grande (piu di " +
                       std::to_string(kMaxCircuitFileBytes / (1024 * 1024)) + " MiB)");
  if (const std::size_t bad = invalid_utf8_at(text); bad != std::string_view::npos)
    return fail(bad, "il testo non e UTF-8");
  const std::size_t start = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  // No line holds more than a section line's fields: the rest are only counted.
  CsvRecords records(text, start, kSectionColumns);
  std::vector<CsvField> fields;
  TextPositions positions(text);

  // The first line: the format and its version.
  if (!records.next(fields) || fields[0].text != kCircuitFirstLine)
    return records.failed() ? fail(records.error_offset(), csv_fault_text(records.fault()))
                            : fail(start, "prima riga attesa: VELNARO circuito,1");
  if (!is_line(fields, records, 2))
    return fail(records.record_end(), "prima riga attesa: VELNARO circuito,1");
  if (fields[1].text != "1")
    return fail(fields[1].offset,
                "versione \"" + shown(fields[1].text) + "\" del formato non gestita");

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
    const std::optional<SettingKey> key = key_of(fields[0].text);
    if (!key)
      return fail(fields[0].offset, "impostazione sconosciuta \"" + shown(fields[0].text) + "\"");
    if (!is_line(fields, records, 2))
      return fail(fields.size() < 2 ? records.record_end() : filled_from(fields, records, 2),
                  "attesa una riga chiave,valore");
    std::optional<std::string>& slot = r.table.setting(*key);
    if (slot) return fail(fields[0].offset, "impostazione " + fields[0].text + " ripetuta");
    slot = std::move(fields[1].text);
    r.places.settings[static_cast<std::size_t>(*key)] = positions.at(fields[1].offset);
  }
  if (records.failed()) return fail(records.error_offset(), csv_fault_text(records.fault()));
  if (!ended) return fail(text.size(), "mancano la riga vuota e l'intestazione dei tratti");
  if (const std::optional<CircuitFault> fault = choice_fault(r.table)) {
    TableRead failed;
    failed.error = error_at(file_name, r.places.settings[static_cast<std::size_t>(fault->key)],
                            fault->message);
    return failed;
  }

  // The header of the sections.
  while (records.next(fields) && blank(fields, records)) {
  }
  if (records.failed()) return fail(records.error_offset(), csv_fault_text(records.fault()));
  {
    std::string header;
    for (std::size_t i = 0; i < fields.size(); ++i) header += (i ? "," : "") + fields[i].text;
    if (fields.empty() || header != kCircuitSectionHeader ||
        !is_line(fields, records, kSectionColumns))
      return fail(fields.empty() ? text.size() : records.record_offset(),
                  std::string("intestazione dei tratti attesa: ") + kCircuitSectionHeader);
  }

  // The sections, one row a line that is not empty. The cells take at most the rest of
  // the text.
  TableCells& cells = r.table.sections;
  cells.reserve(text.size() - records.record_end());
  while (records.next(fields)) {
    if (blank(fields, records)) continue;
    if (cells.rows() == static_cast<std::size_t>(kMaxCircuitSections))
      return fail(records.record_offset(), "piu di " + std::to_string(kMaxCircuitSections) +
                                               " tratti, il massimo che il programma accetta");
    if (const std::size_t extra = filled_from(fields, records, kSectionColumns); extra != kNoOffset)
      return fail(extra, "troppi campi: attesi 9");
    std::array<std::string_view, kSectionColumns> row{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
      row[i] = fields[i].text;
      r.places.cells.push_back(positions.at(fields[i].offset));
    }
    // A missing field is named at the end of its line.
    if (fields.size() < kSectionColumns) {
      const TextPosition end = positions.at(records.record_end());
      r.places.cells.insert(r.places.cells.end(), kSectionColumns - fields.size(), end);
    }
    cells.add_row(row);
  }
  if (records.failed()) return fail(records.error_offset(), csv_fault_text(records.fault()));
  cells.shrink_to_fit();
  r.places.end = positions.at(text.size());
  return r;
}

TableRead read_circuit_table_file(const std::string& path) {
  std::string error;
  const std::optional<std::string> text = read_text_file(path, kMaxCircuitFileBytes, error);
  if (!text) {
    TableRead out;
    out.error = CircuitError{path, 0, 0, error};
    return out;
  }
  return read_circuit_table(*text, path);
}

std::string circuit_table_text(const CircuitTable& table) {
  std::string out = std::string(kCircuitFirstLine) + ",1\n";
  for (int k = 0; k < kSettingKeys; ++k)
    if (const std::optional<std::string>& value = table.settings[static_cast<std::size_t>(k)]) {
      out += setting_name(static_cast<SettingKey>(k));
      out += ',' + csv_field(*value) + '\n';
    }
  out += '\n';
  out += kCircuitSectionHeader;
  out += '\n';
  const TableCells& cells = table.sections;
  for (std::size_t row = 0; row < cells.rows(); ++row) {
    for (int c = 0; c < kSectionColumns; ++c) {
      if (c > 0) out += ',';
      out += csv_field(cells.cell(row, static_cast<SectionField>(c)));
    }
    out += '\n';
  }
  return out;
}

std::optional<std::string> unwritable_table(const CircuitTable& table) {
  if (table.sections.rows() > static_cast<std::size_t>(kMaxCircuitSections))
    return "piu di " + std::to_string(kMaxCircuitSections) +
           " tratti, il massimo che il programma accetta";
  if (static_cast<long long>(circuit_table_text(table).size()) > kMaxCircuitFileBytes)
    return "file troppo grande (piu di " + std::to_string(kMaxCircuitFileBytes / (1024 * 1024)) +
           " MiB)";
  return std::nullopt;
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

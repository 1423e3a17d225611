#include "circuit/code_table.h"

#include <unordered_set>

#include "circuit/circuit_text.h"

std::optional<CircuitError> walk_code_table(
    std::string_view text, const std::string& file_name, std::initializer_list<const char*> names,
    const std::function<std::optional<TableRowFault>(const std::vector<CsvField>& fields,
                                                     std::string code)>& row) {
  auto fail = [&](std::size_t offset, std::string message) {
    const TextPosition at = text_position(text, offset);
    return CircuitError{file_name, at.line, at.column, std::move(message)};
  };
  if (const std::size_t bad = invalid_utf8_at(text); bad != std::string_view::npos)
    return fail(bad, "il testo non e UTF-8");
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const std::size_t count = names.size();
  // A line holds the header's fields: the others are only counted.
  CsvRecords records(text, 0, count);
  std::vector<CsvField> fields;
  bool header = true;
  std::unordered_set<std::string> codes;
  while (records.next(fields)) {
    if (header) {
      bool ok = records.field_count() == count;
      std::string expected;
      std::size_t i = 0;
      for (const char* name : names) {
        ok = ok && fields[i++].text == name;
        expected += (expected.empty() ? "" : ",") + std::string(name);
      }
      if (!ok) return fail(records.record_offset(), "intestazione attesa: " + expected);
      header = false;
      continue;
    }
    bool blank = records.filled_beyond() == static_cast<std::size_t>(-1);
    for (const CsvField& f : fields) blank = blank && f.text.empty();
    if (blank) continue;
    if (records.field_count() != count)
      return fail(records.record_offset(), "attesi " + std::to_string(count) + " campi, trovati " +
                                               std::to_string(records.field_count()));
    std::string code = upper(fields[0].text);
    if (!is_code(code))
      return fail(fields[0].offset, "codice non valido (lettere, cifre e _, al piu 15)");
    if (!codes.insert(code).second) return fail(fields[0].offset, "codice ripetuto " + code);
    if (std::optional<TableRowFault> fault = row(fields, std::move(code)))
      return fail(fault->offset, std::move(fault->message));
  }
  if (records.failed()) return fail(records.error_offset(), csv_fault_text(records.fault()));
  if (header) return fail(0, "file vuoto");
  return std::nullopt;
}

#include "circuit/valve_table.h"

#include <filesystem>
#include <system_error>
#include <unordered_set>

#include "base/csv_records.h"
#include "base/utf8.h"
#include "circuit/circuit_text.h"
#include "circuit/file_io.h"

namespace {

bool is_position_name(std::string_view name) {
  if (name.empty() || name.size() > 8) return false;
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.'))
      return false;
  return true;
}

// The positions of a list NAME=KV;NAME=KV...: nothing and the fault's words when the list
// breaks a rule.
std::optional<std::string> read_positions(std::string_view list,
                                          std::vector<ValvePosition>& positions) {
  while (!list.empty()) {
    const std::size_t semicolon = list.find(';');
    std::string_view item = list.substr(0, semicolon);
    list = semicolon == std::string_view::npos ? std::string_view() : list.substr(semicolon + 1);
    item = trimmed(item, " ");
    const std::size_t equals = item.find('=');
    if (equals == std::string_view::npos) return "posizione senza Kv (attesa NOME=KV)";
    ValvePosition p;
    p.name = std::string(item.substr(0, equals));
    if (!is_position_name(p.name))
      return "nome di posizione non valido (cifre, lettere e ., al piu 8)";
    const std::optional<double> kv = parse_decimal(item.substr(equals + 1));
    if (!kv || !(*kv > 0)) return "Kv non valido nella posizione " + p.name;
    if (!positions.empty() && !(*kv > positions.back().kv))
      return "Kv non crescente nella posizione " + p.name;
    p.kv = *kv;
    positions.push_back(std::move(p));
  }
  if (positions.size() < 2) return "attese almeno due posizioni";
  return std::nullopt;
}

}  // namespace

const Valve* find_valve(const std::vector<Valve>& valves, std::string_view code) {
  const std::string wanted = upper(code);
  for (const Valve& v : valves)
    if (v.code == wanted) return &v;
  return nullptr;
}

ValvesRead parse_valve_table(std::string_view text, const std::string& file_name) {
  ValvesRead out;
  auto fail = [&](std::size_t offset, std::string message) {
    const TextPosition at = text_position(text, offset);
    out.error = CircuitError{file_name, at.line, at.column, std::move(message)};
    out.valves.clear();
    return out;
  };
  if (const std::size_t bad = invalid_utf8_at(text); bad != std::string_view::npos)
    return fail(bad, "il testo non e UTF-8");
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  // A line holds four fields: the others are only counted.
  CsvRecords records(text, 0, 4);
  std::vector<CsvField> fields;
  bool header = true;
  std::unordered_set<std::string> codes;
  while (records.next(fields)) {
    bool blank = records.filled_beyond() == static_cast<std::size_t>(-1);
    for (const CsvField& f : fields) blank = blank && f.text.empty();
    if (header) {
      const char* names[] = {"codice", "descrizione", "posizioni", "fonte"};
      bool ok = records.field_count() == 4;
      for (std::size_t i = 0; ok && i < 4; ++i) ok = fields[i].text == names[i];
      if (!ok)
        return fail(records.record_offset(),
                    "intestazione attesa: codice,descrizione,posizioni,fonte");
      header = false;
      continue;
    }
    if (blank) continue;
    if (records.field_count() != 4)
      return fail(records.record_offset(),
                  "attesi 4 campi, trovati " + std::to_string(records.field_count()));
    Valve v;
    v.code = upper(fields[0].text);
    if (!is_code(v.code))
      return fail(fields[0].offset, "codice non valido (lettere, cifre e _, al piu 15)");
    if (!codes.insert(v.code).second) return fail(fields[0].offset, "codice ripetuto " + v.code);
    v.description = fields[1].text;
    if (std::optional<std::string> fault = read_positions(fields[2].text, v.positions))
      return fail(fields[2].offset, "posizioni: " + *fault);
    v.source = fields[3].text;
    out.valves.push_back(std::move(v));
  }
  if (records.failed()) return fail(records.error_offset(), csv_fault_text(records.fault()));
  if (header) return fail(0, "file vuoto");
  return out;
}

ValvesRead read_valve_table(const std::string& path) {
  // No table at all is an empty one: a circuit without valves needs none.
  std::error_code missing;
  if (!std::filesystem::exists(path, missing) && !missing) return {};
  std::string error;
  const std::optional<std::string> text = read_text_file(path, 1024 * 1024, error);
  if (!text) {
    ValvesRead out;
    out.error = CircuitError{path, 0, 0, error};
    return out;
  }
  return parse_valve_table(*text, path);
}

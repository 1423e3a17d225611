#include "circuit/valve_table.h"

#include <filesystem>
#include <system_error>

#include "circuit/circuit_text.h"
#include "circuit/code_table.h"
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
  out.error = walk_code_table(
      text, file_name, {"codice", "descrizione", "posizioni", "fonte"},
      [&](const std::vector<CsvField>& fields, std::string code) -> std::optional<TableRowFault> {
        Valve v;
        v.code = std::move(code);
        v.description = fields[1].text;
        if (std::optional<std::string> fault = read_positions(fields[2].text, v.positions))
          return TableRowFault{fields[2].offset, "posizioni: " + *fault};
        v.source = fields[3].text;
        out.valves.push_back(std::move(v));
        return std::nullopt;
      });
  if (out.error) out.valves.clear();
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

#include "circuit/fixture_table.h"

#include <filesystem>
#include <system_error>

#include "circuit/circuit_text.h"
#include "circuit/code_table.h"
#include "circuit/file_io.h"

const Fixture* find_fixture(const std::vector<Fixture>& fixtures, std::string_view code) {
  const std::string wanted = upper(code);
  for (const Fixture& f : fixtures)
    if (f.code == wanted) return &f;
  return nullptr;
}

FixturesRead parse_fixture_table(std::string_view text, const std::string& file_name) {
  FixturesRead out;
  out.error = walk_code_table(
      text, file_name, {"codice", "descrizione", "portata", "pressione", "fonte"},
      [&](const std::vector<CsvField>& fields, std::string code) -> std::optional<TableRowFault> {
        Fixture f;
        f.code = std::move(code);
        f.description = fields[1].text;
        const std::optional<double> flow = parse_decimal(fields[2].text);
        if (!flow || !(*flow > 0))
          return TableRowFault{fields[2].offset, "portata non valida (l/s, positiva)"};
        f.flow = *flow;
        const std::optional<double> pressure = parse_decimal(fields[3].text);
        if (!pressure || !(*pressure >= 0))
          return TableRowFault{fields[3].offset, "pressione non valida (kPa, non negativa)"};
        f.pressure = *pressure;
        f.source = fields[4].text;
        out.fixtures.push_back(std::move(f));
        return std::nullopt;
      });
  if (out.error) out.fixtures.clear();
  return out;
}

FixturesRead read_fixture_table(const std::string& path) {
  // No table at all is an empty one: a circuit without fixtures needs none.
  std::error_code missing;
  if (!std::filesystem::exists(path, missing) && !missing) return {};
  std::string error;
  const std::optional<std::string> text = read_text_file(path, 1024 * 1024, error);
  if (!text) {
    FixturesRead out;
    out.error = CircuitError{path, 0, 0, error};
    return out;
  }
  return parse_fixture_table(*text, path);
}

#include "circuit/sections_table.h"

#include <vector>

#include "base/csv_records.h"
#include "circuit/circuit_report.h"

std::string circuit_tsv_text(const CircuitResult& result) {
  const std::string csv = circuit_csv_text(result);
  std::string out;
  CsvRecords records(csv);
  std::vector<CsvField> fields;
  while (records.next(fields)) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (i > 0) out += '\t';
      for (char c : fields[i].text) out += c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
    }
    out += '\n';
  }
  return out;
}

std::string sections_table_name(std::string_view circuit_name) {
  std::string name(circuit_name);
  constexpr std::string_view kEnding = ".csv";
  if (name.size() > kEnding.size() &&
      std::string_view(name).substr(name.size() - kEnding.size()) == kEnding)
    name.resize(name.size() - kEnding.size());
  return name + "_tratti.csv";
}

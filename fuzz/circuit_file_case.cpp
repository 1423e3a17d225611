// The circuit file reader fed with arbitrary bytes (and the fittings table reader with
// the same bytes): a refused file names a place inside it; a file's table writes back
// to a text that reads back as the same table, and the circuit window's sheet of it
// saves a file that opens again as saved, each row with its own description; an
// accepted circuit writes back to the same text, sizes without a fault escaping, and
// reports within the report's width (no figure cut) and the viewer's 500 lines, its title
// block there when a text of it is given, and its flow warnings those of the CSV.
#include <string>

#include "circuit/catalogue.h"
#include "circuit/circuit_file.h"
#include "circuit/circuit_report.h"
#include "circuit/circuit_sheet.h"
#include "circuit/circuit_sizing.h"
#include "circuit/circuit_text.h"
#include "reader_cases.h"
#include "report/report_source.h"

namespace {

constexpr std::size_t npos = std::string::npos;

// Two water series, circular and rectangular ducts, a fitting of each fluid.
const Catalogue& fuzz_catalogue() {
  static const Catalogue c = [] {
    Catalogue c;
    c.series = {{}, {"S1", 45, 1, 3}, {"S2", 7, 4, 4}};
    c.pipes = {{}, {"P1", 10, 1}, {"P2", 20, 1}, {"P3", 40, 1}, {"P4", 25, 2}, {"X", 0, 1}};
    c.ducts = {{},
               {100, 0, "D100"},
               {250, 0, "D250"},
               {300, 150, "R300"},
               {200, 200, "R200"},
               {800, 100, "R800"}};
    c.last_circular_duct = 2;
    c.fittings = {{"K1", "", CircuitFluid::water, 1.5, ""}, {"K2", "", CircuitFluid::air, 0.2, ""}};
    return c;
  }();
  return c;
}

std::string check_refusal(std::string_view text, const CircuitError& e) {
  int lines = 1;
  for (char c : text) lines += c == '\n';
  if (e.message.empty()) return "a refusal without a message";
  if (e.file != "fuzz.csv") return "a refusal naming another file";
  if (e.line < 1 || e.line > lines || e.column < 1) return "a refusal outside the file";
  return {};
}

// The table read back from its own text; the window's sheet of it saved, opened
// again and saved again writes the same file, with each row's description as the file
// had it.
std::string check_table(const CircuitTable& table) {
  const TableRead again = read_circuit_table(circuit_table_text(table), "fuzz.csv");
  if (again.error) return "a table's text is refused: " + again.error->text();
  if (!(again.table == table)) return "a table's text reads back otherwise";
  std::vector<int> rows;
  const CircuitSheet sheet = table_sheet(table);
  const CircuitTable saved = sheet_table(sheet, &rows);
  const TableRead opened = read_circuit_table(circuit_table_text(saved), "fuzz.csv");
  if (opened.error) return "a saved sheet is refused: " + opened.error->text();
  if (!(opened.table == saved)) return "a saved sheet opens otherwise";
  if (!(sheet_table(table_sheet(opened.table)) == saved))
    return "a sheet opened again saves otherwise";
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (saved.sections.cell(i, SectionField::description) !=
        table.sections.cell(static_cast<std::size_t>(rows[i]), SectionField::description))
      return "a saved sheet changes a description";
  // The sheet's circuit is the one its saved file gives.
  const SheetRead computed = read_sheet(sheet, fuzz_catalogue());
  const TableCircuit from_file = table_circuit(opened.table, fuzz_catalogue());
  if (computed.error.has_value() != from_file.fault.has_value() ||
      (computed.error && *computed.error != from_file.fault->message) ||
      (!computed.error &&
       circuit_file_text(computed.circuit) != circuit_file_text(from_file.circuit)))
    return "a sheet computes otherwise than its saved file";
  return {};
}

std::string check_sized(const Circuit& circuit, const CircuitResult& r) {
  if (r.failure != CircuitFailure::none) {
    if (r.failure == CircuitFailure::invalid) return "a circuit read without fault is invalid";
    return r.error ? std::string() : "a failure without a message";
  }
  if (r.sections.size() != circuit.sections.size()) return "not every section computed";
  if (r.index_section < 0 || !r.sections[r.index_section].terminal) return "no index terminal";
  for (int t : r.terminals)
    if (!(r.sections[t].surplus >= 0)) return "a negative surplus";
  const CircuitReport report =
      circuit_report(circuit, r, fuzz_catalogue(), "fuzz.csv", true, "01/02/2026");
  if (report.title.empty() != (circuit.settings.project.find_first_not_of(" \t") == npos &&
                               circuit.settings.job.find_first_not_of(" \t") == npos &&
                               circuit.settings.author.find_first_not_of(" \t") == npos))
    return "a title block without a text of it, or a text of it without the block";
  std::size_t told = 0;
  for (const SectionResult& s : r.sections) {
    told += s.fed_flow.has_value();
    if (s.power && (s.fed_flow || !s.terminal)) return "a heat output off a terminal";
    if (s.kv && s.no_balancing) return "a Kv on a terminal that needs no valve";
  }
  if (report.flow_warnings.size() != told) return "a flow warning lost or added";
  for (const std::string& line : report_lines(report))
    if (line.size() > REPORT_LINE_WIDTH) return "a report line over 130 characters";
  for (const std::string& row : report.section_rows)
    if (row.size() >= REPORT_LINE_WIDTH) return "a section row cut at the report's width";
  if (viewer_lines(report, REPORT_MAX_LINES).size() > REPORT_MAX_LINES)
    return "the viewer's lines exceed the buffer";
  const std::string csv = circuit_csv_text(r);
  std::size_t rows = 0;
  for (char c : csv) rows += c == '\n';
  if (rows != r.sections.size() + 1) return "the CSV does not hold one row per section";
  // Every row ends with the warning column, "portata" where the report tells one.
  std::size_t warned = 0;
  for (std::size_t at = csv.find(",portata\n"); at != npos; at = csv.find(",portata\n", at + 1))
    ++warned;
  if (warned != told) return "the CSV's warnings differ from the report's";
  return {};
}

}  // namespace

std::string circuit_file_case(std::string_view bytes) {
  const FittingsRead fittings = parse_fittings_table(bytes, "fuzz.csv");
  if (fittings.error) {
    if (std::string broken = check_refusal(bytes, *fittings.error); !broken.empty())
      return "fittings table: " + broken;
  }
  const CircuitRead read = parse_circuit(bytes, "fuzz.csv", fuzz_catalogue());
  const TableRead table = read_circuit_table(bytes, "fuzz.csv");
  if (table.error) {
    if (!read.error || read.error->text() != table.error->text())
      return "a text that is no circuit file is read as a circuit";
    return check_refusal(bytes, *table.error);
  }
  if (std::string broken = check_table(table.table); !broken.empty()) return broken;
  if (read.error) {
    if (!read.circuit.sections.empty()) return "a refused file left sections";
    return check_refusal(bytes, *read.error);
  }
  const Circuit& circuit = read.circuit;
  if (circuit.sections.empty() || circuit.sections.size() > kMaxCircuitSections)
    return "an accepted circuit with no or too many sections";
  for (const CircuitSection& s : circuit.sections) {
    if (invalid_utf8_at(s.description) != std::string_view::npos) return "a description not UTF-8";
    if (utf8_prefix(s.description, kDescriptionLength) != s.description)
      return "a description over 40 characters";
    for (char c : s.description)
      if (static_cast<unsigned char>(c) < 0x20) return "a control character in a description";
  }
  const std::string written = circuit_file_text(circuit);
  const CircuitRead again = parse_circuit(written, "fuzz.csv", fuzz_catalogue());
  if (again.error) return "the written circuit is refused: " + again.error->text();
  if (circuit_file_text(again.circuit) != written)
    return "the written circuit reads back otherwise";
  return check_sized(circuit, size_circuit(circuit, fuzz_catalogue()));
}

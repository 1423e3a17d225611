// The circuit report (fixed-width lines of at most 130 characters, Windows-1252, as
// every report of the program) and the per-section table of the command line's CSV
// output, both made from a sized circuit.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "circuit/catalogue.h"
#include "circuit/circuit.h"
#include "circuit/circuit_settings.h"
#include "circuit/circuit_sizing.h"
#include "report/report_source.h"

// The report in its blocks, in order: the title block (project, job number, author and
// the date of the calculation; empty when the circuit gives none of them), the warnings
// of settings outside the range of the fluid's formulas (range_warnings), the warnings of
// flows given lower than the sum of the sections they feed, the settings, the table of
// sections, the table of the sections' inputs (length, k with the fittings', fittings,
// description), the table of terminals, the index circuit with its chain of section numbers,
// the head and the total flow; then the quantities: the table of the sizes (length, and
// the water the pipes hold or the ducts' sheet) with the circuit's totals, and the table
// of the fittings (none when the circuit has none).
struct CircuitReport {
  std::vector<std::string> title;
  std::vector<std::string> warnings;
  std::vector<std::string> flow_warnings;
  // The warnings of the terminals' valves and of the pump's or fan's curve.
  std::vector<std::string> balance_warnings;
  std::vector<std::string> settings;
  std::vector<std::string> section_header;
  std::vector<std::string> section_rows;
  std::vector<std::string> input_header;
  std::vector<std::string> input_rows;
  std::vector<std::string> terminal_header;
  std::vector<std::string> terminal_rows;
  std::vector<std::string> index;
  std::vector<std::string> chain;
  std::vector<std::string> totals;
  std::vector<std::string> size_header;
  std::vector<std::string> size_rows;
  std::vector<std::string> quantity_totals;
  std::vector<std::string> fitting_header;
  std::vector<std::string> fitting_rows;
};

// The mark of a report of a circuit the window holds with changes not saved.
inline constexpr const char* kUnsavedMark = "(modifiche non salvate)";

// The report of a circuit sized without failure. Its settings' first line names it
// (`name`: the file, or the window's name for a circuit without one; UTF-8 or any
// bytes); the next one is the mark when `unsaved`. `date` (dd/mm/yyyy, print_date) is the
// day of the calculation the title block ends with; none: no date line.
CircuitReport circuit_report(const Circuit& circuit, const CircuitResult& result,
                             const Catalogue& catalogue, std::string_view name,
                             bool unsaved = false, std::string_view date = {});
// The same report with its three long tables (sections, inputs, terminals) left without
// rows, for each_report_line, which makes them one at a time.
CircuitReport circuit_report_without_rows(const Circuit& circuit, const CircuitResult& result,
                                          const Catalogue& catalogue, std::string_view name,
                                          bool unsaved = false, std::string_view date = {});
// The report's settings block: the line naming the circuit (as circuit_report's), the
// mark when `unsaved`, one line a setting of `table` as its row's report part says (the
// fluid's density and viscosity after the altitude, the specific heat after the
// temperature difference of the heat outputs), the number of sections and the notes.
std::vector<std::string> settings_block(const CircuitSettings& s, const CircuitResult& result,
                                        const Catalogue& catalogue, std::string_view name,
                                        bool unsaved, SettingTable table = circuit_settings());
// The line that tells of a section given a flow lower than the sum of the sections it
// feeds (a report line, Windows-1252); empty for any other section.
std::string flow_warning(const SectionResult& section);
// The message that shows the report's flow warnings before the report: one a line, the
// first ten, then how many more the report holds.
std::string flow_warnings_message(const CircuitReport& report);
// A file's name (UTF-8 or any bytes) in at most `width` characters of the report's
// Windows-1252 text: its control characters escaped as the script driver's dump
// escapes them; a longer name shortened in its middle with "...", escapes kept whole.
std::string shown_file_name(std::string_view name, int width);
// A text of the title block (UTF-8) on a report line or a printed sheet: Windows-1252,
// control characters as blanks.
std::string title_text(std::string_view text);
// The report viewer's caption for the report, which every printed sheet's footer
// repeats: "RELAZIONE CIRCUITO - NAME", NAME the project's (`project`, UTF-8) when the
// circuit gives one, else the file's name, shortened as above; with the mark after it
// when `unsaved`.
std::string circuit_report_caption(std::string_view name, bool unsaved,
                                   std::string_view project = {});
// Every line of the report, in order (the command line writes them all).
std::vector<std::string> report_lines(const CircuitReport& report);
// The same lines, each a view of the report's own text (valid while the report is).
std::vector<std::string_view> report_line_views(const CircuitReport& report);
// Every line of circuit_report's report, in order, handed to `line` one at a time: the
// long tables' rows are made as they are handed over (those `report` may hold are not
// used), so that a large circuit's are never held all at once.
void each_report_line(const CircuitReport& report, const Circuit& circuit,
                      const CircuitResult& result,
                      const std::function<void(std::string_view)>& line);
// The report within `max_lines` lines, for the report buffer and the viewer: the title,
// the warnings of the settings, the settings, the summary and the quantities' totals whole
// (the chain cut to its first lines), the flow warnings' and the tables' first rows, each
// cut with a line that says how many it leaves out (the inputs' table the room the
// sections' and the terminals' rows leave).
std::vector<std::string> viewer_lines(const CircuitReport& report, int max_lines);

// The CSV table of the sections, UTF-8: the header below, one row per section in the
// circuit's order, numbers in their exact shortest form, texts quoted as RFC 4180 says.
// `potenza` is the heat output given (empty where none was), `lunghezza` the length,
// `k_totale` the section's k with its fittings', `pezzi` the fittings (CODE*count;...),
// `descrizione` the description; `kv` is `-` on a terminal that needs no balancing
// (surplus below eccesso_min), `avviso` is `portata` on a section given a flow lower
// than the sum of the sections it feeds, `valvola` on a terminal whose valve is warned
// of, empty elsewhere. When some terminal has a valve the columns kCircuitCsvValveColumns
// follow `kv` (empty on rows without a valve).
inline constexpr const char* kCircuitCsvValveColumns =
    "valvola,dp_valvola,posizione,kv_posizione,portata_posizione";
// With pressione_disponibile (an open circuit) the columns kCircuitCsvPressureColumns follow
// `percorso`: the pressure at each section's end and each terminal's least one, kPa; `avviso`
// is then `pressione` on a terminal short of it. A row warned of more than one thing names
// each, separated by ';' (`valvola;pressione`).
inline constexpr const char* kCircuitCsvPressureColumns = "pressione,pressione_minima";
inline constexpr const char* kCircuitCsvHeader =
    "tratto,monte,portata,potenza,lunghezza,k_totale,pezzi,descrizione,misura,nome,diametro,"
    "velocita,reynolds,lambda,perdita_metro,"
    "distribuita,concentrata,apparecchio,totale,progressiva,percorso,eccesso,kv,indice,avviso";
std::string circuit_csv_text(const CircuitResult& result);
// The same text handed to `write` in pieces of about a mebibyte, in order, so that a
// large circuit's table is never held whole.
void write_circuit_csv(const CircuitResult& result,
                       const std::function<void(std::string_view)>& write);

// The circuit file: UTF-8 text, comma-separated, point decimals, RFC 4180 quoting.
//   VELNARO circuito,2   (or 1)
//   key,value            settings, one a line, up to an empty line
//
//   tratto,monte,portata,potenza,lunghezza,k,pezzi,misura,apparecchio,descrizione
//   one section a line
// Version 1 has neither the settings of version 2 (salto_termico, eccesso_min,
// misura_min, progetto, commessa, autore, revisione) nor the column potenza, and its header is
// exactly kCircuitSectionHeader; from version 2 the header's columns are matched by
// name, in any order, tratto, monte and lunghezza required, the others empty when
// missing. A table is written as version 2 only when it uses what version 1 lacks.
// Read in two steps: the text to a table of texts (circuit_table.h), which refuses only
// a text that is no circuit file, then the table to a circuit, which refuses what
// cannot be computed yet; both name the file, line and column of the first fault. The
// writer writes the file the user names as base/output_file.h says.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "circuit/catalogue.h"
#include "circuit/circuit.h"
#include "circuit/circuit_table.h"
#include "circuit/circuit_text.h"

inline constexpr const char* kCircuitFirstLine = "VELNARO circuito";
// The header of the sections of version 1, and the one version 2 is written with.
inline constexpr const char* kCircuitSectionHeader =
    "tratto,monte,portata,lunghezza,k,pezzi,misura,apparecchio,descrizione";
inline constexpr const char* kCircuitSectionHeader2 =
    "tratto,monte,portata,potenza,lunghezza,k,pezzi,misura,apparecchio,descrizione";
static_assert(is_section_header(kCircuitSectionHeader, 1) &&
                  is_section_header(kCircuitSectionHeader2, 2),
              "the headers name the columns of the table of columns");

// Where the texts of a table read from a file stand in it.
struct TablePlaces {
  std::vector<TextPosition> settings;  // each value given, by its row
  TextPosition settings_start;         // a setting not given is named here
  TextPosition end;                    // the end of the text
  std::vector<TextPosition> cells;     // kSectionColumns a row
  TextPosition cell(std::size_t row, SectionField column) const {
    return cells[row * kSectionColumns + static_cast<std::size_t>(column)];
  }
};

struct TableRead {
  CircuitTable table;
  TablePlaces places;
  std::optional<CircuitError> error;  // set: the text is no circuit file
};

// The table of the text of a file named `file_name` (used in the messages). Refused
// only what is no circuit file: larger than the limit, not UTF-8, a quote left open, a
// missing or misplaced first line or header, another format version, an unknown or
// repeated setting (or one of version 2 in version 1), a fluid or a series the settings
// cannot name, a header column unknown, repeated or without a name, a required column
// missing, a line with more fields than its kind has, more sections than the limit.
// Empty lines among the sections are skipped. The settings are those of `settings`.
TableRead read_circuit_table(std::string_view text, const std::string& file_name,
                             SettingTable settings = circuit_settings());
TableRead read_circuit_table_file(const std::string& path);

// The text of the table's file, which reads back as the same table; its settings are
// those of `settings`.
std::string circuit_table_text(const CircuitTable& table,
                               SettingTable settings = circuit_settings());
// Why the table cannot be written as a file that reads back (more sections than the
// limit, a text larger than the limit); nothing when it can.
std::optional<std::string> unwritable_table(const CircuitTable& table);

struct CircuitRead {
  Circuit circuit;
  std::optional<CircuitError> error;  // set: nothing in `circuit` is to be used
};

// Reads a circuit from the text of a file named `file_name` (used in the messages),
// checking it against the catalogue: everything size_circuit needs to hold.
CircuitRead parse_circuit(std::string_view text, const std::string& file_name,
                          const Catalogue& catalogue);
CircuitRead read_circuit_file(const std::string& path, const Catalogue& catalogue);

// The text of the circuit's file.
std::string circuit_file_text(const Circuit& circuit);
// Writes the table to the file `path` names (through links; a FIFO or a device
// written into; a regular file replaced whole, keeping its mode).
std::optional<CircuitError> save_circuit_file(const CircuitTable& table, const std::string& path);

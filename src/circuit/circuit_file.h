// The circuit file: UTF-8 text, comma-separated, point decimals, RFC 4180 quoting.
//   VELNARO circuito,1
//   key,value            settings, one a line, up to an empty line
//
//   tratto,monte,portata,lunghezza,k,pezzi,misura,apparecchio,descrizione
//   one section a line
// The reader refuses a bad file with the file, line and column of the first fault;
// the writer writes the file the user names as report/output_file.h says.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "circuit/catalogue.h"
#include "circuit/circuit.h"

inline constexpr const char* kCircuitFirstLine = "VELNARO circuito";
inline constexpr const char* kCircuitSectionHeader =
    "tratto,monte,portata,lunghezza,k,pezzi,misura,apparecchio,descrizione";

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
// Writes the circuit to the file `path` names (through links; a FIFO or a device
// written into; a regular file replaced whole, keeping its mode).
std::optional<CircuitError> save_circuit_file(const Circuit& circuit, const std::string& path);

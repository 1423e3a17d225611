// velnaro --circuit FILE [--csv OUT] [--pdf OUT] [--quantita OUT]: sizes a circuit file
// without any window and writes its report to standard output (and its sections to OUT as
// CSV, the report and schematic as PDF, its quantities as CSV).
// Status: 0 done; 1 a section cannot be sized or computed; 2 a bad circuit file or
// command line; 3 the archives or the fittings table cannot be read, or the output
// cannot be written.
#pragma once

#include <optional>
#include <string>

// Runs the circuit of `file` (and writes the CSV to `csv` when given, the quantities' CSV
// to `quantities_out`); returns the process status. The program's windows are never created.
int run_circuit_command(const std::string& file, const std::optional<std::string>& csv_out,
                        const std::optional<std::string>& pdf_out = std::nullopt,
                        const char* program = "velnaro",
                        const std::optional<std::string>& quantities_out = std::nullopt);

// velnaro --circuit FILE --pdf OUT: the circuit's report and schematic printed by the
// functions the report viewer's "Stampa" and the schematic window's "STAMPA" print
// them with, into one PDF document in memory, without a window (no display needed).
#pragma once

#include <string>

#include "circuit/circuit.h"
#include "circuit/circuit_report.h"
#include "circuit/circuit_sizing.h"

// The document's bytes: the report's sheets, then the schematic's, each part numbered
// on its own. Makes the application object on the offscreen platform (once), for its
// fonts. Raises what printing raises.
std::string circuit_pdf(const Circuit& circuit, const CircuitResult& result,
                        const CircuitReport& report, const std::string& name, const char* program);

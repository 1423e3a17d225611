// velnaro --circuit FILE --pdf OUT: the circuit's report and schematic printed, as the
// report viewer's "Stampa" and the schematic window's "STAMPA" print them, into one
// PDF document, on the offscreen platform (no display needed).
#pragma once

#include <string>

#include "circuit/circuit.h"
#include "circuit/circuit_report.h"
#include "circuit/circuit_sizing.h"

// The document's bytes: the report's sheets, then the schematic's. Starts the
// windowing platform offscreen (once). Raises what printing raises.
std::string circuit_pdf(const Circuit& circuit, const CircuitResult& result,
                        const CircuitReport& report, const std::string& name, const char* program);

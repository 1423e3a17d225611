// velnaro --circuit FILE --pdf OUT: the circuit's whole document (printed_document.h),
// as the circuit window's "relazione" writes it, into one PDF document in
// memory, without a window (no display needed).
#pragma once

#include <string>

#include "circuit/circuit.h"
#include "circuit/circuit_report.h"
#include "circuit/circuit_sizing.h"

// The document's bytes: the title sheet when the circuit gives one, the report's
// sheets, the schematic's and the chart's, numbered through the whole document; the
// footers name the project, else the file `name` without its folders. Makes the
// application object on the offscreen platform (once), for its fonts. Raises what
// printing raises.
std::string circuit_pdf(const Circuit& circuit, const CircuitResult& result,
                        const CircuitReport& report, const std::string& name, const char* program);

// The schematic printed on a print job: the circuit laid out for the sheet, on as many
// sheets as it takes, each with its footer.
#pragma once

#include <string>

#include "base/print_job.h"
#include "circuit/circuit.h"
#include "circuit/circuit_sizing.h"

// What the schematic of the circuit named `name` is called, on screen and on paper:
// "SCHEMA CIRCUITO - " and the file's name as the window shows it.
std::string schema_caption(const std::string& name);

// Which way up the schematic is printed: sideways when it is wider than tall.
SheetOrientation schema_orientation(const Circuit& circuit, const CircuitResult& result);

// Prints the schematic of the sized circuit at the largest scale that fits the sheet
// less two lines clear above the footer; the index circuit in red. A job that printed
// something before has the schematic's sheets turned as schema_orientation says, and
// then turned back; its first sheet is printed as the job began it.
void print_schema(PrintJob& job, const Circuit& circuit, const CircuitResult& result,
                  const std::string& name);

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

// Prints the schematic of the sized circuit, laid out on the sheet less two lines
// clear above the footer; the index circuit in red.
void print_schema(PrintJob& job, const Circuit& circuit, const CircuitResult& result,
                  const std::string& name);

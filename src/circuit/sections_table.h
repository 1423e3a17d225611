// The sections' table out of the circuit window: as the CSV file of `--csv`, and as
// tab-separated text for a spreadsheet.
#pragma once

#include <string>
#include <string_view>

#include "circuit/circuit_sizing.h"

// The CSV of circuit_csv_text with its fields separated by tabs, one row a line: a
// field's tabs and line ends become blanks.
std::string circuit_tsv_text(const CircuitResult& result);

// The default name of the exported table: the circuit's file (or name) with its ".csv"
// ending, if any, replaced by "_tratti.csv".
std::string sections_table_name(std::string_view circuit_name);

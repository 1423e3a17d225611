// The valve table: the presetting positions of the valves a terminal may carry, each
// with its Kv, as the makers publish them. Read from valvole.csv, found as the fittings
// table is.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "circuit/circuit.h"

// One presetting position: its name as printed on the valve and its Kv.
struct ValvePosition {
  std::string name;  // digits, letters and '.'
  double kv = 0;     // m3/h at 1 bar
};

struct Valve {
  std::string code;                      // capital letters, digits and '_'
  std::string description;               // UTF-8
  std::vector<ValvePosition> positions;  // at least two, Kv strictly increasing
  std::string source;                    // the public reference the figures are taken from
};

// The valve of that code (letters in either case); nullptr if none.
const Valve* find_valve(const std::vector<Valve>& valves, std::string_view code);

// The valve table file: UTF-8, comma-separated, header codice,descrizione,posizioni,fonte,
// one valve a line; posizioni is NAME=KV separated by ';'. The table, or the first fault
// with its place.
struct ValvesRead {
  std::vector<Valve> valves;
  std::optional<CircuitError> error;
};
ValvesRead parse_valve_table(std::string_view text, const std::string& file_name);
// A file that does not exist reads as an empty table.
ValvesRead read_valve_table(const std::string& path);

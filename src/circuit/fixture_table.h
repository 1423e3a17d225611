// The fixtures table: the sanitary fixtures a domestic water terminal may serve, each with
// its design flow and its least flow pressure as the public tables give them. Read from
// sanitari.csv, found as the fittings table is.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "circuit/circuit.h"

struct Fixture {
  std::string code;         // capital letters, digits and '_'
  std::string description;  // UTF-8
  double flow = 0;          // l/s, the design flow VR
  double pressure = 0;      // kPa, the least flow pressure at its tap
  std::string source;       // the public reference the figures are taken from
};

// The fixture of that code (letters in either case); nullptr if none.
const Fixture* find_fixture(const std::vector<Fixture>& fixtures, std::string_view code);

// The fixtures table file: UTF-8, comma-separated, header
// codice,descrizione,portata,pressione,fonte, one fixture a line; portata positive,
// pressione not negative. The table, or the first fault with its place.
struct FixturesRead {
  std::vector<Fixture> fixtures;
  std::optional<CircuitError> error;
};
FixturesRead parse_fixture_table(std::string_view text, const std::string& file_name);
// A file that does not exist reads as an empty table.
FixturesRead read_fixture_table(const std::string& path);

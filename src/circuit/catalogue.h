// What a circuit is sized from, as values: the pipes, series and ducts of the archives
// and the fittings table. Built once from the loaded archives (or by hand in tests),
// then only read.
#pragma once

#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "air/duct_archive.h"
#include "circuit/circuit.h"
#include "circuit/fixture_table.h"
#include "circuit/valve_table.h"

struct PipeArchive;

struct CataloguePipe {
  std::string name;           // Windows-1252, as in the archive
  double inner_diameter = 0;  // mm
  int series = 0;             // 0: none
};

struct CatalogueSeries {
  std::string name;      // Windows-1252
  double roughness = 0;  // micron
  int first_pipe = 0;
  int last_pipe = 0;
};

struct CatalogueDuct {
  int side_a = 0;    // mm; the diameter of a circular duct
  int side_b = 0;    // mm; 0 for a circular duct
  std::string name;  // the duct's label without its padding ("D=  100", "300X  200")
};

// One row of the fittings table.
struct Fitting {
  std::string code;         // capital letters, digits and '_'
  std::string description;  // UTF-8
  CircuitFluid fluid = CircuitFluid::water;
  double coefficient = 0;  // k, on the section's velocity pressure
  std::string source;      // the public reference the coefficient is taken from
};

// The fittings table, looked up by code.
class FittingsTable {
 public:
  FittingsTable() = default;
  explicit FittingsTable(std::vector<Fitting> rows);
  FittingsTable(std::initializer_list<Fitting> rows) : FittingsTable(std::vector<Fitting>(rows)) {}
  // The first row of that code (letters in either case) for the fluid; nullptr if none.
  const Fitting* find(std::string_view code, CircuitFluid fluid) const;
  const std::vector<Fitting>& rows() const { return rows_; }
  // The fittings of the fluid, in the table's order (a code once, as find has it).
  std::vector<const Fitting*> of_fluid(CircuitFluid fluid) const;
  // Up to `n` codes of the fluid nearest to `code` (the fewest letters to change, add or
  // take away, whatever their case; on a tie, in the table's order).
  std::vector<std::string> nearest(std::string_view code, CircuitFluid fluid, std::size_t n) const;

 private:
  std::vector<Fitting> rows_;
  // The index of the first row of each code, one map a fluid (water, air).
  std::array<std::unordered_map<std::string, std::size_t>, 2> first_;
};

struct Catalogue {
  std::vector<CataloguePipe> pipes;     // by code; entry 0 unused
  std::vector<CatalogueSeries> series;  // by code 0..number of series; entry 0 unused
  std::vector<CatalogueDuct> ducts;     // by code; entry 0 unused
  int last_circular_duct = 0;           // ducts 1..this are the circular series
  FittingsTable fittings;
  std::vector<Valve> valves;      // the valve table, in its order
  std::vector<Fixture> fixtures;  // the fixtures table, in its order

  // The fitting of that code (letters in either case) for the fluid; nullptr if none.
  const Fitting* fitting(std::string_view code, CircuitFluid fluid) const {
    return fittings.find(code, fluid);
  }
  // The valve of that code (letters in either case); nullptr if none.
  const Valve* valve(std::string_view code) const { return find_valve(valves, code); }
  // The fixture of that code (letters in either case); nullptr if none.
  const Fixture* fixture(std::string_view code) const { return find_fixture(fixtures, code); }
  // Whether the pipe code can be computed: a pipe of the archive with a series and a
  // positive inner diameter.
  bool usable_pipe(long long code) const;
  // Whether the duct code is a duct of the archive with a positive side A.
  bool usable_duct(long long code) const;
  // The pipe's or duct's name (Windows-1252); empty for a code outside the tables.
  std::string size_name(CircuitFluid fluid, int code) const;
};

// The catalogue of the loaded archives.
Catalogue catalogue_from_archives(const PipeArchive& pipe_archive, const DuctArchive& ducts,
                                  std::vector<Fitting> fittings);

// The fittings table file: UTF-8, comma-separated, header codice,descrizione,fluido,k,
// fonte, one fitting a line. The table, or the first fault with its place.
struct FittingsRead {
  std::vector<Fitting> fittings;
  std::optional<CircuitError> error;
};
FittingsRead parse_fittings_table(std::string_view text, const std::string& file_name);
FittingsRead read_fittings_table(const std::string& path);

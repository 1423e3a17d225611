// A circuit: a network of numbered sections (tratti) fed by one pump or fan, with the
// settings that size it. Read from and written to its file (circuit_file.h), sized by
// size_circuit (circuit_sizing.h). Units: flow m3/h, length m, sizes mm, losses Pa
// and Pa/m, velocity m/s, roughness micron, temperature C, altitude m.
#pragma once

#include <optional>
#include <string>
#include <vector>

enum class CircuitFluid { water, air };
enum class DuctShape { circular, rectangular };
// The glycol mixed with a water circuit's water, if any.
enum class Antifreeze { none, ethylene, propylene };
// How many of the fixtures a domestic water section serves run together: by the building
// type (its peak flow constants), or all of them (none).
enum class Simultaneity { residential, hotel, school, office, hospital, care_home, none };

// The most sections a circuit may hold, the highest section number and the largest
// circuit file read: its sections (from their header on) at most kMaxCircuitFileBytes,
// what comes before them (the first line, the settings) at most kMaxCircuitSettingsBytes,
// so that the settings a window writes and the file lacked never make a file it opened
// one it cannot save.
inline constexpr int kMaxCircuitSections = 200000;
inline constexpr int kMaxSectionNumber = 999999;
inline constexpr long long kMaxCircuitFileBytes = 64LL * 1024 * 1024;
inline constexpr long long kMaxCircuitSettingsBytes = 1024 * 1024;
inline constexpr long long kMaxCircuitReadBytes = kMaxCircuitFileBytes + kMaxCircuitSettingsBytes;
// A description holds at most this many characters.
inline constexpr int kDescriptionLength = 40;
// A text of the title block (project, job number, author, revision) holds at most this many.
inline constexpr int kTitleLength = 60;

struct CircuitSettings {
  CircuitFluid fluid = CircuitFluid::water;
  double temperature = 20.0;                   // C
  double altitude = 0.0;                       // m, air
  int series = 8;                              // water: the series sized from
  DuctShape duct_shape = DuctShape::circular;  // air: the ducts sized from
  std::optional<double> roughness;             // none: each pipe's series', 150 for air
  double max_loss = 0.0;                       // Pa/m, 0 for none
  double max_velocity = 0.0;                   // m/s, 0 for none
  std::optional<double> max_height;            // mm, the largest side B; none: no limit
  double max_ratio = 4.0;                      // longer side / shorter side
  double margin = 10.0;                        // % added to the index loss for the head
  // K: the temperature difference the terminals' heat output is carried by (supply less
  // return for water, supply air less room for air); needed when a section gives one.
  std::optional<double> heat_drop;
  double min_surplus = 0.0;  // Pa: a terminal whose surplus is below it needs no balancing
  double min_size = 0.0;     // mm: the smallest bore or side a section is sized with; 0 none
  // Pa: the pressure difference above which a terminal's valve is noisy; 0 none.
  double max_valve_dp = 20000.0;
  // The pump's curve (water: Q:H in m3/h and kPa) or the fan's (air: m3/h and Pa), points
  // separated by ';'; empty: none.
  std::string pump_curve;
  std::string fan_curve;
  // The title block of the report, UTF-8, at most kTitleLength characters each.
  std::string project;
  std::string job;
  std::string author;
  // The document's revision (its title block; the report's settings block), as the others.
  std::string revision;
  // Water: the glycol mixed with it, its mass fraction (%, required with a glycol) and the
  // lowest temperature the fluid will meet (C), if given.
  Antifreeze antifreeze = Antifreeze::none;
  std::optional<double> concentration;
  std::optional<double> min_temperature;
  // Domestic water: how many of the fixtures served run together; not given: residential.
  std::optional<Simultaneity> simultaneity;
  // Water: the pressure at the source (the mains' lowest or the booster's), kPa. Given, the
  // circuit is open: each terminal is checked for its least flow pressure, min_pressure
  // (kPa; none: kDefaultMinPressure), and the sections may rise and fall.
  std::optional<double> available_pressure;
  std::optional<double> min_pressure;
};

// kPa: the least flow pressure at a terminal of an open circuit when none is given.
inline constexpr double kDefaultMinPressure = 100.0;

// One kind of fitting in a section: its code in the fittings table and how many.
struct FittingCount {
  std::string code;
  int count = 1;
};

struct CircuitSection {
  int number = 0;               // 1..kMaxSectionNumber, unique
  int upstream = 0;             // the section that feeds it, 0 for the pump or fan
  std::optional<double> flow;   // m3/h; none: the sum of the sections it feeds
  std::optional<double> power;  // W, a terminal's heat output, in place of its flow
  double length = 0.0;          // m
  double k = 0.0;               // the section's own local-loss coefficients
  std::vector<FittingCount> fittings;
  int size = 0;            // pipe or duct code; 0: sized by the program
  double equipment = 0.0;  // Pa: terminal unit, valve, coil or filter
  std::string valve;       // a terminal's valve: its code in the valve table; empty none
  // A domestic water terminal's fixtures: their codes in the fixtures table, how many.
  std::vector<FittingCount> fixtures;
  std::string description;  // UTF-8, at most 40 characters
  // m: its end above its start, negative going down (open circuits); none: not given.
  std::optional<double> rise;
};

struct Circuit {
  CircuitSettings settings;
  std::vector<CircuitSection> sections;  // in file order
};

// A circuit that cannot be read or computed: where (file, line and column from 1;
// empty and 0 when the circuit did not come from a file) and what, in Italian.
struct CircuitError {
  std::string file;
  int line = 0;
  int column = 0;
  std::string message;
  // "FILE, riga L, colonna C: message", the parts that are known.
  std::string text() const;
};

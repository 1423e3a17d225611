// The duct tests compute as the duct window does: on one archive, one air, one case and
// the results of the last search, kept here under the names the tests read, with the
// computations on them. A small duct table written straight into the archive, and the
// standard air of the duct tests (20 C at sea level, roughness 250 micron).
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "air/air_properties.h"
#include "air/duct_archive.h"
#include "air/duct_case.h"
#include "air/duct_flow.h"
#include "air/duct_search.h"
#include "report/report_source.h"

extern DuctArchive duct_archive;
extern std::array<TDuctRecord, DUCT_TABLE_SIZE + 1>& duct_table;  // duct_archive's records
extern std::int32_t& duct_count;                                  // and its count
extern AirState air_state;
extern DuctCase duct_case;
// The last search's rows 1..found_count (index 0 unused) and the duct code of each.
extern std::array<std::string, MAX_FOUND_DUCTS + 1> found_rows;
extern std::array<std::uint16_t, MAX_FOUND_DUCTS + 1> found_codes;
extern int found_count;

// Fills duct_table with the given (side_a, side_b) pairs as codes 1, 2, ... and sets
// duct_count; every other entry is emptied.
void set_duct_table(std::initializer_list<std::pair<int, int>> sides);
// air_state at 20 C, altitude 0, roughness 250, friction factor etc. cleared.
void set_standard_air();
// duct_case cleared, then flow 500, length 10, k 2, roughness text "250"; no search rows.
void set_standard_case();

// The computations on the state above.
void set_air_properties(double temperature);  // of air_state
void set_series_range();                      // of duct_case
// The search of duct_case with air_state: its rows into found_*, none after an error.
bool design_search();
// Adds the last search's numbered rows to a report.
void append_matches_to_report(Report& report);
double duct_velocity(std::int32_t code, double flow);
// The loss per metre; air_state takes the flow's relative roughness, Reynolds number
// and friction factor, as the duct window's air does.
double duct_loss_per_metre(std::int32_t code, double flow);
DuctLosses duct_losses(std::int32_t code, double flow, double length, double k);
void duct_friction_factor();  // of air_state
// The report of duct_case with the last search's rows; duct_case and air_state take
// its results.
std::optional<Report> duct_verification_report();
std::string duct_report_title(std::int32_t code);
std::string duct_label(std::int32_t code);
std::uint16_t last_circular_duct();
double equivalent_diameter(std::int32_t code);

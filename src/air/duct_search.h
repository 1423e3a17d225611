// The design search of the duct window: the ducts of the current series that meet
// the chosen criterion within the tolerance, first 20 in code order.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "report/report_source.h"

inline constexpr int MAX_FOUND_DUCTS = 20;

// Result rows 1..found_count (index 0 unused) and the duct code of each.
extern std::array<std::string, MAX_FOUND_DUCTS + 1> found_rows;
extern std::array<std::uint16_t, MAX_FOUND_DUCTS + 1> found_codes;
extern int found_count;

// The 55-character header line of the result table for a criterion (1, 2 or 3).
std::string search_header(int criterion);
// Appends one result row: label, computed [10.3], reference [10.3], deviation [10.1].
void record_match(std::int32_t code, double computed, double reference, double deviation);
// Adds the numbered result rows to a report.
void append_matches_to_report(Report& report);
// Searches duct_case's series (first_code..last_code) by its criterion with the
// inputs in duct_case and air_state; fills the found rows from empty and returns
// whether any duct matched. A zero computed value raises ArithmeticError; after any
// error the found rows are empty.
bool design_search();

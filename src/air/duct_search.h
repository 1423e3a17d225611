// The design search of the duct window: the ducts of the case's series that meet
// the chosen criterion within the tolerance, first 20 in code order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "air/air_properties.h"
#include "air/duct_archive.h"
#include "air/duct_case.h"
#include "report/report_source.h"

inline constexpr int MAX_FOUND_DUCTS = 20;

// One result of a search: the duct and its row (label, computed [10.3], reference
// [10.3], deviation [10.1]).
struct FoundDuct {
  std::uint16_t code = 0;
  std::string row;
};
// The results of a search, at most MAX_FOUND_DUCTS, in code order.
using FoundDucts = std::vector<FoundDuct>;

// The 55-character header line of the result table for a criterion.
std::string search_header(DuctCriterion criterion);
// The result of duct `code` with its computed and reference values and deviation.
FoundDuct found_duct(const DuctArchive& archive, std::int32_t code, double computed,
                     double reference, double deviation);
// Adds the numbered result rows to a report.
void append_matches_to_report(Report& report, const FoundDucts& found);
// Searches the series of `c` (first_code..last_code) by its criterion with its inputs
// and `air`, and returns the matches (none when no duct matched). A zero computed value
// raises ArithmeticError, a duct of diameter 0 DuctError.
FoundDucts design_search(const DuctArchive& archive, const AirState& air, const DuctCase& c);

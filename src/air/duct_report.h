// The verification report of the duct chosen in the duct window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "report/report_source.h"

// Computes the losses and velocity of duct_case.selected_duct with duct_case's flow,
// length and k, writes the results into duct_case and returns the report, captioned
// with duct_report_title: a warning line first for a temperature or altitude outside the air
// formulas' ranges (air_limits.h), the computed figures, and when verify_mode is false the design
// comparison of the criterion, the deviation and the table of the last search. Returns nothing,
// leaving duct_case untouched, when no duct is selected. A zero total
// loss or velocity in a design comparison raises ArithmeticError.
std::optional<Report> duct_verification_report();
// The report viewer's caption for duct `code`.
std::string duct_report_title(std::int32_t code);

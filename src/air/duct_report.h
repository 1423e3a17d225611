// The verification report of the duct chosen in the duct window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "air/air_properties.h"
#include "air/duct_archive.h"
#include "air/duct_case.h"
#include "air/duct_search.h"
#include "report/report_source.h"

// A duct computed for its report.
struct DuctVerification {
  Report report;
  // The case with its results: velocity, losses and, after a design search, the regain
  // (criterion 3) and the deviation from the criterion.
  DuctCase duct_case;
  // The air with the relative roughness, Reynolds number and friction factor of the duct.
  AirState air;
};

// Computes the losses and velocity of c.selected_duct with the case's flow, length and
// k and the air, and returns them with the report, captioned with duct_report_title: a
// warning line first for a temperature or altitude outside the air formulas' ranges
// (air_limits.h), the computed figures, and when verify_mode is false the design
// comparison of the criterion, the deviation and the table of the search's results
// `found`. Returns nothing when no duct is selected. A zero total loss or velocity in a
// design comparison raises ArithmeticError.
std::optional<DuctVerification> duct_verification_report(const DuctArchive& archive,
                                                         const AirState& air, const DuctCase& c,
                                                         const FoundDucts& found);
// The report viewer's caption for duct `code`.
std::string duct_report_title(const DuctArchive& archive, std::int32_t code);

// The inputs, choices and results of the duct calculator: one record for the run,
// kept by the duct window, given to the design search and the verification report,
// which returns it with its results.
#pragma once

#include <cstdint>
#include <string>

#include "air/duct_archive.h"

// The series of ducts, as the window's RadioGroup2 numbers its items from 1.
enum class DuctSeries : std::uint16_t {
  circular = 1,
  rectangular = 2,
};

// The design criterion, as the window's RadioGroup1 numbers its items from 1. A search
// or report computes static regain for any value other than the first two.
enum class DuctCriterion : std::uint16_t {
  allowable_loss = 1,      // design value in Pa/m
  allowable_velocity = 2,  // design value in m/s
  static_regain = 3,       // against the velocity of the preceding branch
};

struct DuctCase {
  double flow = 0;               // m3/h (Edit3)
  double design_value = 0;       // Pa/m or m/s, as the criterion says (Edit2)
  double previous_velocity = 0;  // m/s of the preceding branch, static regain (Edit2)
  double k_factor = 0;           // concentrated-loss coefficient (Edit4)
  double length = 0;             // m (Edit5)
  double tolerance = 0;          // % (Edit7)
  DuctSeries series{};           // none (0) until chosen
  DuctCriterion criterion{};     // none (0) until chosen
  std::uint16_t first_code = 0;  // codes of the current series
  std::uint16_t last_code = 0;
  std::uint16_t selected_duct = 0;  // 0: none
  bool verify_mode = false;         // true for "verifica", false after "progetto"
  // The roughness field as typed when the inputs were last read; the report shows it.
  std::string roughness_text;
  // Results.
  double velocity = 0;
  double distributed_loss = 0;
  double concentrated_loss = 0;
  double total_loss = 0;
  double regain = 0;
  double deviation = 0;
};

// first_code and last_code of `c` from its series in the archive; kept when no series
// is chosen.
void set_series_range(const DuctArchive& archive, DuctCase& c);

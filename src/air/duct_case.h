// The inputs, choices and results of the duct calculator: one record for the run,
// kept by the duct window, given to the design search and the verification report,
// which returns it with its results.
#pragma once

#include <cstdint>
#include <string>

#include "air/duct_archive.h"

struct DuctCase {
  double flow = 0;               // m3/h (Edit3)
  double design_value = 0;       // Pa/m (criterion 1) or m/s (criterion 2) (Edit2)
  double previous_velocity = 0;  // m/s of the preceding branch, criterion 3 (Edit2)
  double k_factor = 0;           // concentrated-loss coefficient (Edit4)
  double length = 0;             // m (Edit5)
  double tolerance = 0;          // % (Edit7)
  std::uint16_t series = 0;      // 1 circular, 2 rectangular
  std::uint16_t criterion = 0;   // 1 allowable loss, 2 allowable velocity, 3 static regain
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

// first_code and last_code of `c` from its series (1 circular, 2 rectangular) in the
// archive; kept for another series.
void set_series_range(const DuctArchive& archive, DuctCase& c);

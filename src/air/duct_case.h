// The inputs, choices and results of the duct calculator: one record for the run,
// filled by the duct window and read by the verification report and the design search.
#pragma once

#include <cstdint>
#include <string>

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

extern DuctCase duct_case;

// The last code of the circular series: the leading run of ducts of the archive
// whose side B is 0. The rectangular series runs from the next code to duct_count.
std::uint16_t last_circular_duct();
// first_code and last_code of duct_case from its series (1 circular, 2 rectangular).
void set_series_range();

// The pressure profile of the index circuit as the chart draws it: each section's
// distributed loss a slope over its length, its concentrated and equipment losses a
// vertical step at its end, and a mark with the section's number at each end.
#pragma once

#include <optional>
#include <vector>

#include "circuit/circuit.h"
#include "circuit/circuit_sizing.h"

// The end of one section of the index circuit.
struct ProfileMark {
  int number = 0;         // the section's number
  double distance = 0.0;  // m from the pump or fan to its end
  double step = 0.0;      // Pa: its concentrated plus equipment losses
  double loss = 0.0;      // Pa from the pump or fan, after the step (its progressive loss)
};

struct ProfileSteps {
  // The line: (0, 0), then for each section the top of its slope and the top of its
  // step (two points at the same distance; the step may be 0).
  std::vector<double> distance;
  std::vector<double> loss;
  std::vector<ProfileMark> marks;  // one per section of the chain, in order
  // An open circuit's profile (open_profile.h) holds pressures in kPa in `loss` and its
  // marks, falling from the source's, and the index terminal's least pressure.
  const char* unit = "Pa";
  std::optional<double> floor;
};

// An open circuit's pressures (open_profile.h) when the result has them. Empty for a
// result that failed. A distance beyond the range of a double raises
// ArithmeticError.
ProfileSteps index_profile_steps(const Circuit& circuit, const CircuitResult& result);

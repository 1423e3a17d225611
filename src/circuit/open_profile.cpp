#include "circuit/open_profile.h"

#include "base/arithmetic.h"

ProfileSteps open_profile_steps(const Circuit& circuit, const CircuitResult& result) {
  ProfileSteps p;
  if (result.failure != CircuitFailure::none || !result.pressures || result.index_section < 0)
    return p;
  const OpenPressures& open = *result.pressures;
  const std::size_t n = result.index_chain.size();
  p.unit = "kPa";
  p.floor = open.minimum[static_cast<std::size_t>(result.index_section)];
  p.distance.reserve(3 * n + 1);
  p.loss.reserve(3 * n + 1);
  p.marks.reserve(n);
  p.distance.push_back(0.0);
  p.loss.push_back(open.available);
  double distance = 0.0;
  double pressure = open.available;
  for (int i : result.index_chain) {
    const auto k = static_cast<std::size_t>(i);
    const SectionResult& r = result.sections[k];
    distance = checked(distance + circuit.sections[k].length);
    // The slope, the losses' step, then the rise's step to the pressure the report gives.
    const double sloped = pressure - r.distributed / 1000.0;
    const double lost = sloped - (r.local + r.equipment) / 1000.0;
    for (const double y : {sloped, lost, open.pressure[k]}) {
      p.distance.push_back(distance);
      p.loss.push_back(y);
    }
    p.marks.push_back({r.number, distance, sloped - open.pressure[k], open.pressure[k]});
    pressure = open.pressure[k];
  }
  return p;
}

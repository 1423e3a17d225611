#include "circuit/profile_steps.h"

#include "base/arithmetic.h"
#include "circuit/open_profile.h"

ProfileSteps index_profile_steps(const Circuit& circuit, const CircuitResult& result) {
  ProfileSteps p;
  if (result.failure != CircuitFailure::none || result.index_section < 0) return p;
  if (result.pressures) return open_profile_steps(circuit, result);
  const std::size_t n = result.index_chain.size();
  p.distance.reserve(2 * n + 1);
  p.loss.reserve(2 * n + 1);
  p.marks.reserve(n);
  p.distance.push_back(0.0);
  p.loss.push_back(0.0);
  double distance = 0.0;
  for (int i : result.index_chain) {
    const SectionResult& r = result.sections[static_cast<std::size_t>(i)];
    distance = checked(distance + circuit.sections[static_cast<std::size_t>(i)].length);
    const double step = r.local + r.equipment;
    // The top of the step is the section's progressive loss as the report gives it;
    // the slope ends where the step begins.
    p.distance.push_back(distance);
    p.loss.push_back(r.progressive - step);
    p.distance.push_back(distance);
    p.loss.push_back(r.progressive);
    p.marks.push_back({r.number, distance, step, r.progressive});
  }
  return p;
}

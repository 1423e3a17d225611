#include "circuit/circuit_profile.h"

#include "base/arithmetic.h"
#include "circuit/circuit_text.h"

ProfilePoints index_profile(const Circuit& circuit, const CircuitResult& result) {
  ProfilePoints p;
  if (result.failure != CircuitFailure::none || result.index_section < 0) return p;
  p.distance.reserve(result.index_chain.size() + 1);
  p.loss.reserve(result.index_chain.size() + 1);
  p.distance.push_back(0.0);
  p.loss.push_back(0.0);
  double distance = 0.0;
  for (int i : result.index_chain) {
    distance = checked(distance + circuit.sections[static_cast<std::size_t>(i)].length);
    p.distance.push_back(distance);
    p.loss.push_back(result.sections[static_cast<std::size_t>(i)].progressive);
  }
  return p;
}

std::string profile_head(const CircuitResult& result) {
  if (result.index_section < 0) return "";
  if (const std::optional<OpenPressures>& p = result.pressures) {
    const auto k = static_cast<std::size_t>(result.index_section);
    return "pressione [kPa]=" + sentence_figure(p->pressure[k], 1) +
           "  minima [kPa]=" + sentence_figure(p->minimum[k], 1);
  }
  return "prevalenza [Pa]=" + sentence_figure(result.head, 1) +
         "  [m c.a.]=" + sentence_figure(metres_of_water(result.head), 3);
}

std::string profile_caption(const CircuitResult& result) {
  if (result.index_section < 0) return "CIRCUITO PIU SFAVORITO";
  const SectionResult& end = result.sections[static_cast<std::size_t>(result.index_section)];
  return "CIRCUITO PIU SFAVORITO fino al tratto " + std::to_string(end.number) + "  " +
         profile_head(result);
}

#include "circuit/open_circuit.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "base/arithmetic.h"
#include "circuit/circuit_text.h"
#include "circuit/valve_setting.h"

namespace {

// Pa from the source to the section's end, a terminal's valve fully open included.
double path_loss(const SectionResult& r) {
  return r.progressive + (r.valve_setting ? r.valve_setting->open_loss : 0.0);
}

std::string kpa(double x) {
  return sentence_figure(x, 1);
}

}  // namespace

double terminal_minimum(const CircuitSection& section, const CircuitSettings& s,
                        const Catalogue& catalogue) {
  double minimum = s.min_pressure.value_or(kDefaultMinPressure);
  for (const FittingCount& f : section.fixtures)
    if (const Fixture* fixture = catalogue.fixture(f.code))
      minimum = std::max(minimum, fixture->pressure);
  return minimum;
}

void add_open_pressures(const Circuit& circuit, const Catalogue& catalogue, CircuitResult& result) {
  const CircuitSettings& s = circuit.settings;
  if (!s.available_pressure || result.failure != CircuitFailure::none) return;
  const std::size_t n = result.sections.size();
  std::unordered_map<int, int> index_of;
  for (std::size_t i = 0; i < n; ++i) index_of[result.sections[i].number] = static_cast<int>(i);
  std::vector<OpenSection> open(n);
  for (std::size_t i = 0; i < n; ++i) {
    const SectionResult& r = result.sections[i];
    OpenSection& o = open[i];
    o.parent = r.upstream == 0 ? -1 : index_of.at(r.upstream);
    o.rise = circuit.sections[i].rise.value_or(0.0);
    o.loss = path_loss(r);
    o.terminal = r.terminal;
    if (r.terminal) o.minimum = terminal_minimum(circuit.sections[i], s, catalogue);
    o.number = r.number;
  }
  OpenPressures p = open_pressures(open, result.density, *s.available_pressure);
  for (std::size_t i = 0; i < n; ++i)
    if (!std::isfinite(p.pressure[i]) || !std::isfinite(p.need[i])) {
      result.failure = CircuitFailure::arithmetic;
      result.failed_section = static_cast<int>(i);
      result.error = CircuitError{
          {}, 0, 0, "tratto " + std::to_string(result.sections[i].number) + ": " + kOverflow};
      return;
    }
  // The index circuit: the terminal that needs most at the source, and the chain to it.
  result.sections[static_cast<std::size_t>(result.index_section)].index = false;
  result.index_section = p.index;
  SectionResult& index = result.sections[static_cast<std::size_t>(p.index)];
  index.index = true;
  result.index_loss = path_loss(index);
  result.head = result.index_loss;
  result.index_chain.clear();
  for (int i = p.index; i >= 0; i = open[static_cast<std::size_t>(i)].parent)
    result.index_chain.push_back(i);
  std::reverse(result.index_chain.begin(), result.index_chain.end());
  // A terminal's surplus: how much less than the index it needs at the source, Pa; the
  // Kv that takes it (a valve's setting stays the one made for its path's loss).
  for (int t : result.terminals) {
    SectionResult& r = result.sections[static_cast<std::size_t>(t)];
    const std::size_t k = static_cast<std::size_t>(t);
    r.surplus = (p.required - p.need[k]) * 1000.0;
    if (p.pressure[k] < p.minimum[k])
      result.pressure_warnings.push_back("ATTENZIONE: terminale " + std::to_string(r.number) +
                                         ": pressione " + kpa(p.pressure[k]) +
                                         " kPa minore della minima " + kpa(p.minimum[k]) + " kPa");
    if (r.valve_setting) continue;
    r.no_balancing = r.surplus < s.min_surplus;
    r.kv.reset();
    if (r.surplus > 0 && !r.no_balancing) r.kv = kv_for(r.flow, r.surplus, result.density);
  }
  if (p.booster > 0)
    result.pressure_warnings.push_back(
        "ATTENZIONE: pressione disponibile insufficiente: un gruppo di pressurizzazione deve "
        "aggiungere " +
        kpa(p.booster) + " kPa");
  result.pressures = std::move(p);
}

#include "circuit/circuit_check.h"

#include <cmath>

#include "air/air_limits.h"
#include "circuit/circuit_liquid.h"
#include "circuit/circuit_text.h"
#include "water/glycol_properties.h"
#include "water/water_limits.h"

CircuitFault setting_fault(SettingKey key, std::string message) {
  CircuitFault f;
  f.in_settings = true;
  f.key = key;
  f.message = std::move(message);
  return f;
}

CircuitFault section_fault(int index, SectionField field, std::string message) {
  CircuitFault f;
  f.section = index;
  f.field = field;
  f.message = std::move(message);
  return f;
}

namespace {

std::string section_name(const CircuitSection& s) {
  return "tratto " + std::to_string(s.number);
}

}  // namespace

std::optional<CircuitFault> check_settings(const CircuitSettings& s, const Catalogue& catalogue,
                                           SettingTable table) {
  for (const SettingRow& setting : table) {
    if (setting.check)
      if (std::optional<std::string> fault = setting.check(s, catalogue))
        return setting_fault(setting.key, std::move(*fault));
    std::optional<double> value;
    if (setting.number) value = s.*setting.number;
    if (setting.optional) value = s.*setting.optional;
    if (setting.fault && value &&
        !(setting.lowest_accepted ? *value >= setting.lowest : *value > setting.lowest))
      return setting_fault(setting.key, setting.fault);
    if (setting.text &&
        utf8_prefix(s.*setting.text, setting.max_length).size() < (s.*setting.text).size())
      return setting_fault(setting.key, std::string(setting.name) + ": piu di " +
                                            std::to_string(setting.max_length) + " caratteri");
  }
  return std::nullopt;
}

std::vector<std::string> range_warnings(const CircuitSettings& s) {
  if (s.fluid != CircuitFluid::water) return air_range_warnings(s.temperature, s.altitude);
  const std::optional<double> freezing = liquid_freezing_point(s);
  std::vector<std::string> out;
  if (s.antifreeze == Antifreeze::none) {
    out = water_range_warnings(s.temperature);
  } else if (freezing && s.temperature > kHighestGlycolTemperature) {
    // Melinder's correlations hold from the freezing point (below it the file is refused).
    out.push_back(temperature_range_warning(s.temperature, std::round(*freezing * 10) / 10,
                                            kHighestGlycolTemperature, "dell'acqua e glicole"));
  }
  if (freezing && s.min_temperature && *s.min_temperature <= *freezing)
    out.push_back("ATTENZIONE: protezione antigelo insufficiente: il fluido gela a " +
                  temperature_text(*freezing) + " C, temperatura minima " +
                  temperature_text(*s.min_temperature) + " C");
  return out;
}

std::optional<CircuitFault> check_section(const CircuitSection& section, int index,
                                          const CircuitSettings& s, const Catalogue& catalogue,
                                          FittingsFound* found) {
  if (section.number < 1 || section.number > kMaxSectionNumber)
    return section_fault(index, SectionField::number,
                         "numero di tratto fuori da 1.." + std::to_string(kMaxSectionNumber));
  if (section.upstream < 0 || section.upstream > kMaxSectionNumber)
    return section_fault(index, SectionField::upstream, "tratto a monte fuori dal campo");
  if (section.flow && !(*section.flow > 0))
    return section_fault(index, SectionField::flow, "la portata deve essere positiva");
  if (section.power && !(*section.power > 0))
    return section_fault(index, SectionField::power, "la potenza deve essere positiva");
  if (!(section.length >= 0))
    return section_fault(index, SectionField::length, "lunghezza negativa");
  if (!(section.k >= 0)) return section_fault(index, SectionField::k, "k negativo");
  for (const FittingCount& f : section.fittings) {
    const Fitting* fitting = nullptr;
    if (found) {
      auto [it, added] = found->try_emplace(f.code, nullptr);
      if (added) it->second = catalogue.fitting(f.code, s.fluid);
      fitting = it->second;
    } else {
      fitting = catalogue.fitting(f.code, s.fluid);
    }
    if (!fitting) {
      std::string known;
      for (const std::string& code : catalogue.fittings.nearest(f.code, s.fluid, 3))
        known += (known.empty() ? " (i codici piu vicini: " : ", ") + code;
      return section_fault(index, SectionField::fittings,
                           "pezzo " + utf8_prefix(f.code, 20) + " sconosciuto per " +
                               (s.fluid == CircuitFluid::water ? "acqua" : "aria") +
                               (known.empty() ? "" : known + ")"));
    }
    if (f.count < 1 || f.count > 9999)
      return section_fault(index, SectionField::fittings, "numero di pezzi fuori da 1..9999");
  }
  if (section.size != 0) {
    const bool usable = s.fluid == CircuitFluid::water ? catalogue.usable_pipe(section.size)
                                                       : catalogue.usable_duct(section.size);
    if (!usable)
      return section_fault(index, SectionField::size,
                           "misura " + std::to_string(section.size) + " fuori dall'archivio " +
                               (s.fluid == CircuitFluid::water ? "dei tubi" : "dei canali"));
  }
  if (!(section.equipment >= 0))
    return section_fault(index, SectionField::equipment, "perdita dell'apparecchio negativa");
  if (section.rise) {
    if (s.fluid != CircuitFluid::water)
      return section_fault(index, SectionField::rise,
                           "dislivello: i dislivelli si danno solo nei circuiti ad acqua");
    if (!s.available_pressure)
      return section_fault(index, SectionField::rise,
                           "dislivello senza pressione_disponibile: in un circuito chiuso i "
                           "dislivelli si annullano");
    if (!std::isfinite(*section.rise))
      return section_fault(index, SectionField::rise, "dislivello: numero non valido");
  }
  if (!section.valve.empty()) {
    if (s.fluid != CircuitFluid::water)
      return section_fault(index, SectionField::valve,
                           "valvola: le valvole si danno solo nei circuiti ad acqua");
    if (!catalogue.valve(section.valve))
      return section_fault(index, SectionField::valve,
                           "valvola " + utf8_prefix(section.valve, 20) +
                               " sconosciuta (non e nella tabella delle valvole)");
  }
  for (const FittingCount& f : section.fixtures) {
    if (s.fluid != CircuitFluid::water)
      return section_fault(index, SectionField::fixtures,
                           "apparecchi: i sanitari si danno solo nei circuiti ad acqua");
    if (!catalogue.fixture(f.code))
      return section_fault(index, SectionField::fixtures,
                           "apparecchio " + utf8_prefix(f.code, 20) +
                               " sconosciuto (non e nella tabella dei sanitari)");
    if (f.count < 1 || f.count > 9999)
      return section_fault(index, SectionField::fixtures, "numero di apparecchi fuori da 1..9999");
  }
  return std::nullopt;
}

std::optional<CircuitFault> build_tree(const Circuit& circuit, CircuitTree& tree) {
  const auto& sections = circuit.sections;
  const int n = static_cast<int>(sections.size());
  tree.parent.assign(n, -1);
  tree.feeds.assign(n, 0);
  tree.order.clear();
  tree.order.reserve(n);
  // Section numbers are small: a table from number to index.
  int highest = 0;
  for (const CircuitSection& s : sections) highest = std::max(highest, s.number);
  std::vector<int> index_of(static_cast<std::size_t>(highest) + 1, -1);
  for (int i = 0; i < n; ++i) {
    int& slot = index_of[sections[i].number];
    if (slot >= 0)
      return section_fault(i, SectionField::number,
                           "tratto " + std::to_string(sections[i].number) + " ripetuto");
    slot = i;
  }
  for (int i = 0; i < n; ++i) {
    const int up = sections[i].upstream;
    if (up == 0) continue;
    const int p = up <= highest ? index_of[up] : -1;
    if (p < 0)
      return section_fault(i, SectionField::upstream,
                           "tratto a monte " + std::to_string(up) + " inesistente");
    tree.parent[i] = p;
    ++tree.feeds[p];
  }
  // Children lists in one array, then a walk from the sections fed by the source.
  std::vector<int> first(static_cast<std::size_t>(n) + 1, 0);
  for (int i = 0; i < n; ++i)
    if (tree.parent[i] >= 0) ++first[tree.parent[i] + 1];
  for (int i = 0; i < n; ++i) first[i + 1] += first[i];
  std::vector<int> children(first.back());
  std::vector<int> fill(first.begin(), first.end() - 1);
  for (int i = 0; i < n; ++i)
    if (tree.parent[i] >= 0) children[fill[tree.parent[i]]++] = i;
  for (int i = 0; i < n; ++i)
    if (tree.parent[i] < 0) tree.order.push_back(i);
  for (std::size_t at = 0; at < tree.order.size(); ++at) {
    const int i = tree.order[at];
    for (int c = first[i]; c < first[i + 1]; ++c) tree.order.push_back(children[c]);
  }
  if (static_cast<int>(tree.order.size()) < n) {
    // A section not reached from the source hangs from a loop: follow its upstream
    // sections until one comes back, and name the first of the loop in file order.
    std::vector<char> reached(n, 0);
    for (int i : tree.order) reached[i] = 1;
    int start = 0;
    while (reached[start]) ++start;
    std::vector<char> seen(n, 0);
    int i = start;
    while (!seen[i]) {
      seen[i] = 1;
      i = tree.parent[i];
    }
    int lowest = i;
    for (int j = tree.parent[i]; j != i; j = tree.parent[j]) lowest = std::min(lowest, j);
    return section_fault(
        lowest, SectionField::upstream,
        section_name(sections[lowest]) + " alimentato da se stesso attraverso un anello");
  }
  bool any_power = false;
  for (int i = 0; i < n; ++i) {
    const CircuitSection& s = sections[i];
    any_power = any_power || s.power;
    if (tree.feeds[i] > 0) {
      if (s.power)
        return section_fault(
            i, SectionField::power,
            section_name(s) + " alimenta altri tratti: la potenza si da solo ai terminali");
      if (!s.valve.empty())
        return section_fault(
            i, SectionField::valve,
            section_name(s) + " alimenta altri tratti: la valvola si da solo ai terminali");
      if (!s.fixtures.empty())
        return section_fault(
            i, SectionField::fixtures,
            section_name(s) + " alimenta altri tratti: gli apparecchi si danno solo ai terminali");
    } else if (!s.fixtures.empty() && (s.flow || s.power)) {
      return section_fault(i, SectionField::fixtures,
                           section_name(s) + ": apparecchi insieme a " +
                               (s.flow ? "portata" : "potenza") + ", darne uno solo");
    } else if (s.flow && s.power) {
      return section_fault(i, SectionField::power,
                           section_name(s) + ": portata e potenza insieme, darne una sola");
    } else if (!s.flow && !s.power && s.fixtures.empty()) {
      return section_fault(i, SectionField::flow, section_name(s) + " terminale senza portata");
    }
  }
  if (any_power && !circuit.settings.heat_drop)
    return setting_fault(SettingKey::heat_drop,
                         "salto_termico mancante: serve a ricavare la portata dalla potenza");
  return std::nullopt;
}

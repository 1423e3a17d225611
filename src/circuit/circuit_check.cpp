#include "circuit/circuit_check.h"

#include <cmath>

#include "air/air_limits.h"
#include "air/air_properties.h"
#include "base/arithmetic.h"
#include "circuit/circuit_text.h"
#include "report/input_checks.h"
#include "water/water_hydraulics.h"
#include "water/water_limits.h"

const char* setting_name(SettingKey key) {
  switch (key) {
    case SettingKey::fluid:
      return "fluido";
    case SettingKey::temperature:
      return "temperatura";
    case SettingKey::altitude:
      return "altitudine";
    case SettingKey::series:
      return "serie";
    case SettingKey::roughness:
      return "rugosita";
    case SettingKey::max_loss:
      return "perdita_max";
    case SettingKey::max_velocity:
      return "velocita_max";
    case SettingKey::max_height:
      return "altezza_max";
    case SettingKey::max_ratio:
      return "rapporto_max";
    case SettingKey::margin:
      return "margine";
    case SettingKey::heat_drop:
      return "salto_termico";
    case SettingKey::min_surplus:
      return "eccesso_min";
    case SettingKey::min_size:
      return "misura_min";
    case SettingKey::project:
      return "progetto";
    case SettingKey::job:
      return "commessa";
    case SettingKey::author:
      return "autore";
  }
  return "";
}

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

// Whether the fluid's properties are positive and finite at the settings' temperature.
bool properties_positive(const CircuitSettings& s) {
  try {
    if (s.fluid == CircuitFluid::water)
      return water_viscosity(s.temperature) > 0 && water_density(s.temperature) > 0;
    return air_viscosity(s.temperature) > 0 && air_density_at(s.temperature, s.altitude) > 0;
  } catch (const ArithmeticError&) {
    return false;
  }
}

std::string section_name(const CircuitSection& s) {
  return "tratto " + std::to_string(s.number);
}

}  // namespace

std::optional<CircuitFault> check_settings(const CircuitSettings& s, const Catalogue& catalogue) {
  if (!temperature_accepted(s.temperature))
    return setting_fault(SettingKey::temperature,
                         "temperatura pari o inferiore allo zero assoluto (-273.15 C)");
  if (!properties_positive(s))
    return setting_fault(SettingKey::temperature,
                         "temperatura fuori dal campo in cui il fluido si puo calcolare");
  if (s.fluid == CircuitFluid::water) {
    const int n = s.series;
    const bool known = n >= 1 && n < static_cast<int>(catalogue.series.size());
    const CatalogueSeries* series = known ? &catalogue.series[n] : nullptr;
    if (!series || series->first_pipe < 1 || series->last_pipe < series->first_pipe)
      return setting_fault(SettingKey::series,
                           "serie " + std::to_string(n) + " senza tubi nell'archivio");
  }
  if (s.roughness && *s.roughness < 0)
    return setting_fault(SettingKey::roughness, "rugosita negativa");
  if (s.max_loss < 0) return setting_fault(SettingKey::max_loss, "perdita_max negativa");
  if (s.max_velocity < 0) return setting_fault(SettingKey::max_velocity, "velocita_max negativa");
  if (s.max_height && *s.max_height <= 0)
    return setting_fault(SettingKey::max_height, "altezza_max deve essere positiva");
  if (s.max_ratio < 1) return setting_fault(SettingKey::max_ratio, "rapporto_max minore di 1");
  if (s.margin < 0) return setting_fault(SettingKey::margin, "margine negativo");
  if (s.heat_drop && !(*s.heat_drop > 0))
    return setting_fault(SettingKey::heat_drop, "salto_termico deve essere positivo");
  if (!(s.min_surplus >= 0)) return setting_fault(SettingKey::min_surplus, "eccesso_min negativo");
  if (!(s.min_size >= 0)) return setting_fault(SettingKey::min_size, "misura_min negativa");
  for (const auto& [key, text] : {std::pair{SettingKey::project, &s.project},
                                  {SettingKey::job, &s.job},
                                  {SettingKey::author, &s.author}})
    if (utf8_prefix(*text, kTitleLength).size() < text->size())
      return setting_fault(key, std::string(setting_name(key)) + ": piu di " +
                                    std::to_string(kTitleLength) + " caratteri");
  return std::nullopt;
}

std::vector<std::string> range_warnings(const CircuitSettings& s) {
  return s.fluid == CircuitFluid::water ? water_range_warnings(s.temperature)
                                        : air_range_warnings(s.temperature, s.altitude);
}

std::optional<CircuitFault> check_section(const CircuitSection& section, int index,
                                          const CircuitSettings& s, const Catalogue& catalogue) {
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
    if (!catalogue.fitting(f.code, s.fluid)) {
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
    } else if (s.flow && s.power) {
      return section_fault(i, SectionField::power,
                           section_name(s) + ": portata e potenza insieme, darne una sola");
    } else if (!s.flow && !s.power) {
      return section_fault(i, SectionField::flow, section_name(s) + " terminale senza portata");
    }
  }
  if (any_power && !circuit.settings.heat_drop)
    return setting_fault(SettingKey::heat_drop,
                         "salto_termico mancante: serve a ricavare la portata dalla potenza");
  return std::nullopt;
}

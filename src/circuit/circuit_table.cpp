#include "circuit/circuit_table.h"

#include <limits>
#include <stdexcept>
#include <unordered_map>

#include "circuit/circuit_text.h"

std::string_view TableCells::cell(std::size_t row, SectionField column) const {
  const std::size_t i = row * kSectionColumns + static_cast<std::size_t>(column);
  const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
  return std::string_view(text_).substr(begin, ends_[i] - begin);
}

void TableCells::add_row(const std::array<std::string_view, kSectionColumns>& cells) {
  for (std::string_view cell : cells) {
    if (cell.size() > std::numeric_limits<std::uint32_t>::max() - text_.size())
      throw std::length_error("testo dei tratti oltre 4 GiB");
    text_.append(cell);
    ends_.push_back(static_cast<std::uint32_t>(text_.size()));
  }
}

namespace {

// Windows-style control characters in a description become blanks; the text is cut to
// its first 40 characters.
std::string clean_description(std::string_view text) {
  std::string s(utf8_prefix(text, kDescriptionLength));
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return s;
}

// A text of the table quoted in a message, cut to 40 characters.
std::string shown(std::string_view text) {
  return utf8_prefix(text, kDescriptionLength);
}

std::string setting_text(SettingKey key, std::string_view what) {
  return std::string(setting_name(key)) + ": " + std::string(what);
}

// The most fittings of one code a count holds.
constexpr int kMaxFittingCount = 9999;

// The fittings of a section: `CODE*count` separated by `;`, codes in capitals. A code
// given again adds to its count, which goes on in a new count of the same code when it
// would pass 9999: a list of repeats is kept as a few counts, not one item a repeat.
std::optional<CircuitFault> read_fittings(std::string_view list, int row,
                                          std::vector<FittingCount>& fittings) {
  std::unordered_map<std::string, std::size_t> last_of_code;  // the code's count added to
  while (!list.empty()) {
    const std::size_t semicolon = list.find(';');
    std::string_view item = list.substr(0, semicolon);
    list = semicolon == std::string_view::npos ? std::string_view() : list.substr(semicolon + 1);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    if (item.empty()) continue;
    FittingCount f;
    const std::size_t star = item.find('*');
    f.code = std::string(item.substr(0, star));
    for (char& c : f.code)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (star != std::string_view::npos) {
      const std::optional<long long> n = parse_whole(item.substr(star + 1), 1, kMaxFittingCount);
      if (!n)
        return section_fault(
            row, SectionField::fittings,
            "pezzi: numero non valido per " + shown(f.code) + " (atteso CODICE*numero)");
      f.count = static_cast<int>(*n);
    }
    const auto [last, first_time] = last_of_code.try_emplace(f.code, fittings.size());
    if (!first_time && fittings[last->second].count <= kMaxFittingCount - f.count) {
      fittings[last->second].count += f.count;
      continue;
    }
    last->second = fittings.size();
    fittings.push_back(std::move(f));
  }
  return std::nullopt;
}

// The section of row `row`, its texts taken for their values; the first fault.
std::optional<CircuitFault> read_section(const TableCells& cells, int row,
                                         CircuitSection& section) {
  auto field = [&](SectionField f) { return cells.cell(static_cast<std::size_t>(row), f); };
  auto whole = [&](SectionField f, long long high, int& target) -> bool {
    const std::optional<long long> v = parse_whole(field(f), 0, high);
    if (!v) return false;
    target = static_cast<int>(*v);
    return true;
  };
  if (field(SectionField::number).empty())
    return section_fault(row, SectionField::number, "numero del tratto mancante");
  if (!whole(SectionField::number, kMaxSectionNumber, section.number) || section.number < 1)
    return section_fault(row, SectionField::number,
                         "numero del tratto non valido: atteso un intero da 1 a " +
                             std::to_string(kMaxSectionNumber));
  if (!whole(SectionField::upstream, kMaxSectionNumber, section.upstream))
    return section_fault(row, SectionField::upstream,
                         "tratto a monte non valido: atteso 0 o il numero di un tratto");
  // A decimal: false when malformed, or empty where one is required.
  bool empty = false;
  auto decimal = [&](SectionField f, bool required, double& target) -> bool {
    empty = field(f).empty();
    if (empty) return !required;
    const std::optional<double> v = parse_decimal(field(f));
    if (!v) return false;
    target = *v;
    return true;
  };
  double flow = 0;
  if (!decimal(SectionField::flow, false, flow))
    return section_fault(row, SectionField::flow, "portata: numero non valido");
  if (!empty) section.flow = flow;
  double power = 0;
  if (!decimal(SectionField::power, false, power))
    return section_fault(row, SectionField::power, "potenza: numero non valido");
  if (!empty) section.power = power;
  if (!decimal(SectionField::length, true, section.length))
    return section_fault(row, SectionField::length,
                         empty ? "lunghezza mancante" : "lunghezza: numero non valido");
  if (!decimal(SectionField::k, false, section.k))
    return section_fault(row, SectionField::k, "k: numero non valido");
  if (auto fault = read_fittings(field(SectionField::fittings), row, section.fittings))
    return fault;
  if (!field(SectionField::size).empty() &&
      !whole(SectionField::size, std::numeric_limits<int>::max(), section.size))
    return section_fault(row, SectionField::size,
                         "misura: atteso 0 o il codice di un tubo o canale");
  if (!decimal(SectionField::equipment, false, section.equipment))
    return section_fault(row, SectionField::equipment, "apparecchio: numero non valido");
  section.description = clean_description(field(SectionField::description));
  return std::nullopt;
}

// The settings' texts taken for their values; the first fault.
std::optional<CircuitFault> read_settings(const CircuitTable& table, CircuitSettings& s) {
  if (table.setting(SettingKey::fluid) == "aria") s.fluid = CircuitFluid::air;
  // A number: empty gives none where the key may be empty.
  auto number = [&](SettingKey key, std::optional<double>& target, bool may_be_empty) -> bool {
    const std::optional<std::string>& v = table.setting(key);
    if (!v) return true;
    if (v->empty() && may_be_empty) {
      target.reset();
      return true;
    }
    target = parse_decimal(*v);
    return target.has_value();
  };
  struct NumberSetting {
    SettingKey key;
    double* target;
    bool may_be_empty;
  };
  const NumberSetting plain[] = {
      {SettingKey::temperature, &s.temperature, false},
      {SettingKey::altitude, &s.altitude, false},
      {SettingKey::max_loss, &s.max_loss, true},
      {SettingKey::max_velocity, &s.max_velocity, true},
      {SettingKey::max_ratio, &s.max_ratio, false},
      {SettingKey::margin, &s.margin, false},
      {SettingKey::min_surplus, &s.min_surplus, true},
      {SettingKey::min_size, &s.min_size, true},
  };
  for (const NumberSetting& n : plain) {
    std::optional<double> value = *n.target;
    if (!number(n.key, value, n.may_be_empty))
      return setting_fault(n.key, setting_text(n.key, "numero non valido"));
    *n.target = value.value_or(0.0);
  }
  for (const auto& [key, target] : {std::pair{SettingKey::roughness, &s.roughness},
                                    {SettingKey::max_height, &s.max_height},
                                    {SettingKey::heat_drop, &s.heat_drop}})
    if (!number(key, *target, true))
      return setting_fault(key, setting_text(key, "numero non valido"));
  for (const auto& [key, target] : {std::pair{SettingKey::project, &s.project},
                                    {SettingKey::job, &s.job},
                                    {SettingKey::author, &s.author}})
    if (const std::optional<std::string>& v = table.setting(key)) *target = *v;
  if (const std::optional<std::string>& v = table.setting(SettingKey::series)) {
    if (s.fluid == CircuitFluid::water) {
      const std::optional<long long> code = parse_whole(*v, 1, 1000000);
      if (!code)
        return setting_fault(
            SettingKey::series,
            setting_text(SettingKey::series, "atteso il codice di una serie di tubi"));
      s.series = static_cast<int>(*code);
    } else {
      s.duct_shape = *v == "rettangolari" ? DuctShape::rectangular : DuctShape::circular;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<CircuitFault> choice_fault(const CircuitTable& table) {
  const std::optional<std::string>& fluid = table.setting(SettingKey::fluid);
  if (fluid && *fluid != "acqua" && *fluid != "aria")
    return setting_fault(SettingKey::fluid, setting_text(SettingKey::fluid, "atteso acqua o aria"));
  const std::optional<std::string>& series = table.setting(SettingKey::series);
  if (!series) return std::nullopt;
  if (fluid != "aria" && !parse_whole(*series, 0, 1000000))
    return setting_fault(SettingKey::series,
                         setting_text(SettingKey::series, "atteso il codice di una serie di tubi"));
  if (fluid == "aria" && *series != "circolari" && *series != "rettangolari")
    return setting_fault(SettingKey::series,
                         setting_text(SettingKey::series, "atteso circolari o rettangolari"));
  return std::nullopt;
}

TableCircuit table_circuit(const CircuitTable& table, const Catalogue& catalogue) {
  TableCircuit out;
  auto fail = [&](CircuitFault fault) {
    out.circuit = Circuit{};
    out.fault = std::move(fault);
    return std::move(out);
  };
  if (std::optional<CircuitFault> fault = choice_fault(table)) return fail(std::move(*fault));
  CircuitSettings& s = out.circuit.settings;
  if (std::optional<CircuitFault> fault = read_settings(table, s)) return fail(std::move(*fault));
  if (std::optional<CircuitFault> fault = check_settings(s, catalogue))
    return fail(std::move(*fault));

  const TableCells& cells = table.sections;
  const int rows = static_cast<int>(std::min<std::size_t>(cells.rows(), kMaxCircuitSections + 1));
  std::vector<CircuitSection>& sections = out.circuit.sections;
  sections.reserve(static_cast<std::size_t>(std::min(rows, kMaxCircuitSections)));
  for (int row = 0; row < rows; ++row) {
    if (row == kMaxCircuitSections)
      return fail(section_fault(row, SectionField::number,
                                "piu di " + std::to_string(kMaxCircuitSections) +
                                    " tratti, il massimo che il programma accetta"));
    CircuitSection section;
    if (std::optional<CircuitFault> fault = read_section(cells, row, section))
      return fail(std::move(*fault));
    if (std::optional<CircuitFault> fault = check_section(section, row, s, catalogue))
      return fail(std::move(*fault));
    sections.push_back(std::move(section));
  }
  if (sections.empty())
    return fail(section_fault(-1, SectionField::number, "nessun tratto nel circuito"));
  CircuitTree tree;
  if (std::optional<CircuitFault> fault = build_tree(out.circuit, tree))
    return fail(std::move(*fault));
  return out;
}

CircuitTable circuit_table(const Circuit& circuit) {
  CircuitTable table;
  const CircuitSettings& s = circuit.settings;
  const bool air = s.fluid == CircuitFluid::air;
  auto optional = [](const std::optional<double>& v) { return v ? exact_number(*v) : ""; };
  table.setting(SettingKey::fluid) = air ? "aria" : "acqua";
  table.setting(SettingKey::temperature) = exact_number(s.temperature);
  if (air) table.setting(SettingKey::altitude) = exact_number(s.altitude);
  table.setting(SettingKey::series) =
      air ? (s.duct_shape == DuctShape::circular ? "circolari" : "rettangolari")
          : std::to_string(s.series);
  table.setting(SettingKey::roughness) = optional(s.roughness);
  table.setting(SettingKey::max_loss) = exact_number(s.max_loss);
  table.setting(SettingKey::max_velocity) = exact_number(s.max_velocity);
  if (air) {
    table.setting(SettingKey::max_height) = optional(s.max_height);
    table.setting(SettingKey::max_ratio) = exact_number(s.max_ratio);
  }
  table.setting(SettingKey::margin) = exact_number(s.margin);
  if (s.heat_drop) table.setting(SettingKey::heat_drop) = exact_number(*s.heat_drop);
  if (s.min_surplus != 0) table.setting(SettingKey::min_surplus) = exact_number(s.min_surplus);
  if (s.min_size != 0) table.setting(SettingKey::min_size) = exact_number(s.min_size);
  for (const auto& [key, text] : {std::pair{SettingKey::project, &s.project},
                                  {SettingKey::job, &s.job},
                                  {SettingKey::author, &s.author}})
    if (!text->empty()) table.setting(key) = *text;
  for (const CircuitSection& c : circuit.sections) {
    std::string fittings;
    for (const FittingCount& f : c.fittings)
      fittings += (fittings.empty() ? "" : ";") + f.code + '*' + std::to_string(f.count);
    const std::array<std::string, kSectionColumns> texts = {std::to_string(c.number),
                                                            std::to_string(c.upstream),
                                                            optional(c.flow),
                                                            optional(c.power),
                                                            exact_number(c.length),
                                                            exact_number(c.k),
                                                            fittings,
                                                            std::to_string(c.size),
                                                            exact_number(c.equipment),
                                                            c.description};
    std::array<std::string_view, kSectionColumns> cells;
    for (int i = 0; i < kSectionColumns; ++i) cells[i] = texts[i];
    table.sections.add_row(cells);
  }
  return table;
}

bool uses_version_2(const CircuitTable& table) {
  for (int k = 0; k < kSettingKeys; ++k)
    if (version_2_setting(static_cast<SettingKey>(k)) &&
        table.settings[static_cast<std::size_t>(k)])
      return true;
  const TableCells& cells = table.sections;
  for (std::size_t row = 0; row < cells.rows(); ++row)
    if (!cells.cell(row, SectionField::power).empty()) return true;
  return false;
}

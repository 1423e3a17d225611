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

std::string setting_text(const SettingRow& setting, std::string_view what) {
  return std::string(setting.name) + ": " + std::string(what);
}

// The most fittings of one code a count holds.
constexpr int kMaxFittingCount = 9999;

// The fittings of a section: `CODE*count` separated by `;`, codes in capitals. A code
// given again adds to its count, which goes on in a new count of the same code when it
// would pass 9999: a list of repeats is kept as a few counts, not one item a repeat.
std::optional<CircuitFault> read_fittings(std::string_view list, int row, SectionField field,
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
        return section_fault(row, field,
                             std::string(section_column(field).name) + ": numero non valido per " +
                                 shown(f.code) + " (atteso CODICE*numero)");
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
  if (auto fault = read_fittings(field(SectionField::fittings), row, SectionField::fittings,
                                 section.fittings))
    return fault;
  if (!field(SectionField::size).empty() &&
      !whole(SectionField::size, std::numeric_limits<int>::max(), section.size))
    return section_fault(row, SectionField::size,
                         "misura: atteso 0 o il codice di un tubo o canale");
  if (!decimal(SectionField::equipment, false, section.equipment))
    return section_fault(row, SectionField::equipment, "apparecchio: numero non valido");
  double rise = 0;
  if (!decimal(SectionField::rise, false, rise))
    return section_fault(row, SectionField::rise, "dislivello: numero non valido");
  if (!empty) section.rise = rise;
  section.valve = std::string(field(SectionField::valve));
  for (char& c : section.valve)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  section.description = clean_description(field(SectionField::description));
  return read_fittings(field(SectionField::fixtures), row, SectionField::fixtures,
                       section.fixtures);
}

}  // namespace

std::optional<CircuitFault> read_settings(const SettingTexts& texts, CircuitSettings& s,
                                          SettingTable table) {
  // Kind by kind, the choices last (the series is read for the fluid read before it): of
  // two faults, the one named is the one files have always been refused with.
  for (const SettingKind kind :
       {SettingKind::number, SettingKind::optional_number, SettingKind::text, SettingKind::choice})
    for (std::size_t i = 0; i < table.size() && i < texts.size(); ++i) {
      const SettingRow& setting = table[i];
      const std::optional<std::string>& text = texts[i];
      if (setting.kind != kind || !text) continue;
      if (setting.read) {
        if (std::optional<std::string> fault = setting.read(*text, s))
          return setting_fault(setting.key, setting_text(setting, *fault));
      } else if (setting.text) {
        s.*setting.text = *text;
      } else if (setting.optional && text->empty()) {
        (s.*setting.optional).reset();
      } else if (setting.number && text->empty() && setting.may_be_empty) {
        s.*setting.number = 0.0;
      } else {
        const std::optional<double> value = parse_decimal(*text);
        if (!value) return setting_fault(setting.key, setting_text(setting, "numero non valido"));
        if (setting.number) s.*setting.number = *value;
        if (setting.optional) s.*setting.optional = *value;
      }
    }
  return std::nullopt;
}

SettingTexts settings_texts(const CircuitSettings& s, SettingTable table) {
  SettingTexts texts(table.size());
  const bool air = s.fluid == CircuitFluid::air;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const SettingRow& setting = table[i];
    if ((setting.air_only && !air) || (setting.water_only && air)) continue;
    std::optional<std::string>& text = texts[i];
    if (setting.write) {
      text = setting.write(s);
    } else if (setting.number) {
      text = exact_number(s.*setting.number);
    } else if (setting.optional) {
      text = s.*setting.optional ? exact_number(*(s.*setting.optional)) : "";
    } else if (setting.text) {
      text = s.*setting.text;
    }
    // A setting of version 2 not set is not written: the file stays of version 1.
    const bool set =
        text && !text->empty() && !(setting.number && s.*setting.number == setting.default_number);
    if (setting.version >= 2 && !set) text.reset();
  }
  return texts;
}

std::optional<CircuitFault> choice_fault(const CircuitTable& table) {
  const std::optional<std::string>& fluid = table.setting(SettingKey::fluid);
  if (fluid && *fluid != "acqua" && *fluid != "aria")
    return setting_fault(SettingKey::fluid,
                         setting_text(setting_row(SettingKey::fluid), "atteso acqua o aria"));
  const std::optional<std::string>& series = table.setting(SettingKey::series);
  if (!series) return std::nullopt;
  if (fluid != "aria" && !parse_whole(*series, 0, 1000000))
    return setting_fault(SettingKey::series, setting_text(setting_row(SettingKey::series),
                                                          "atteso il codice di una serie di tubi"));
  if (fluid == "aria" && *series != "circolari" && *series != "rettangolari")
    return setting_fault(SettingKey::series, setting_text(setting_row(SettingKey::series),
                                                          "atteso circolari o rettangolari"));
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
  if (std::optional<CircuitFault> fault = read_settings(table.settings, s))
    return fail(std::move(*fault));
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
  table.settings = settings_texts(circuit.settings);
  auto optional = [](const std::optional<double>& v) { return v ? exact_number(*v) : ""; };
  for (const CircuitSection& c : circuit.sections) {
    const std::string fittings = fittings_text(c.fittings);
    const std::array<std::string, kSectionColumns> texts = {std::to_string(c.number),
                                                            std::to_string(c.upstream),
                                                            optional(c.flow),
                                                            optional(c.power),
                                                            exact_number(c.length),
                                                            exact_number(c.k),
                                                            fittings,
                                                            std::to_string(c.size),
                                                            exact_number(c.equipment),
                                                            c.description,
                                                            c.valve,
                                                            fittings_text(c.fixtures),
                                                            optional(c.rise)};
    std::array<std::string_view, kSectionColumns> cells;
    for (int i = 0; i < kSectionColumns; ++i) cells[i] = texts[i];
    table.sections.add_row(cells);
  }
  return table;
}

bool uses_version_2(const CircuitTable& table, SettingTable settings) {
  for (std::size_t i = 0; i < settings.size() && i < table.settings.size(); ++i)
    if (settings[i].version >= 2 && table.settings[i]) return true;
  const TableCells& cells = table.sections;
  for (std::size_t row = 0; row < cells.rows(); ++row)
    for (const SectionColumn& column : kSectionColumnTable)
      if (column.version >= 2 && !cells.cell(row, column.field).empty()) return true;
  return false;
}

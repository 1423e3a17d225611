#include "circuit/circuit_file.h"

#include <array>
#include <cstdint>

#include "circuit/circuit_check.h"
#include "circuit/circuit_text.h"
#include "circuit/file_io.h"
#include "report/escaped_text.h"
#include "report/output_file.h"

std::string CircuitError::text() const {
  std::string out = escaped_bytes(file);
  if (line > 0) out += (out.empty() ? "riga " : ", riga ") + std::to_string(line);
  if (column > 0) out += ", colonna " + std::to_string(column);
  if (!out.empty()) out += ": ";
  return out + message;
}

namespace {

constexpr int kSectionFields = 9;
constexpr std::size_t kNoOffset = static_cast<std::size_t>(-1);

bool blank(const std::vector<CsvField>& fields) {
  for (const CsvField& f : fields)
    if (!f.text.empty()) return false;
  return true;
}

// Whether the record is `names` followed only by empty fields (a spreadsheet pads
// rows to the widest one).
bool is_line(const std::vector<CsvField>& fields, std::size_t used) {
  for (std::size_t i = used; i < fields.size(); ++i)
    if (!fields[i].text.empty()) return false;
  return fields.size() >= used;
}

struct Reader {
  std::string_view text;
  const std::string& file_name;
  const Catalogue& catalogue;
  CircuitRead out;

  CircuitRead fail(std::size_t offset, std::string message) {
    const TextPosition at = text_position(text, offset);
    out.circuit = Circuit{};
    out.error = CircuitError{file_name, at.line, at.column, std::move(message)};
    return std::move(out);
  }
};

// Windows-style control characters in a description become blanks; the text is cut to
// its first 40 characters.
std::string clean_description(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return utf8_prefix(s, kDescriptionLength);
}

struct SettingText {
  std::string value;
  std::size_t offset = kNoOffset;
};

// A text of the file quoted in a message: cut to 40 characters, its control
// characters escaped.
std::string shown(std::string_view text) {
  return escaped_bytes(utf8_prefix(text, kDescriptionLength));
}

std::optional<SettingKey> key_of(std::string_view name) {
  for (int k = 0; k < kSettingKeys; ++k)
    if (name == setting_name(static_cast<SettingKey>(k))) return static_cast<SettingKey>(k);
  return std::nullopt;
}

}  // namespace

CircuitRead parse_circuit(std::string_view text, const std::string& file_name,
                          const Catalogue& catalogue) {
  Reader r{text, file_name, catalogue, {}};
  if (static_cast<long long>(text.size()) > kMaxCircuitFileBytes)
    return r.fail(0, "file troppo grande (piu di " +
                         std::to_string(kMaxCircuitFileBytes / (1024 * 1024)) + " MiB)");
  if (const std::size_t bad = invalid_utf8_at(text); bad != std::string_view::npos)
    return r.fail(bad, "il testo non e UTF-8");
  const std::size_t start = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  CsvRecords records(text, start);
  std::vector<CsvField> fields;

  // The first line: the format and its version.
  if (!records.next(fields) || fields[0].text != kCircuitFirstLine)
    return records.failed() ? r.fail(records.error_offset(), records.error())
                            : r.fail(start, "prima riga attesa: VELNARO circuito,1");
  if (fields.size() < 2 || !is_line(fields, 2))
    return r.fail(records.record_end(), "prima riga attesa: VELNARO circuito,1");
  if (fields[1].text != "1")
    return r.fail(fields[1].offset,
                  "versione \"" + shown(fields[1].text) + "\" del formato non gestita");

  // The settings, up to an empty line.
  std::array<SettingText, kSettingKeys> settings{};
  const std::size_t settings_offset = records.record_end();
  bool ended = false;
  while (records.next(fields)) {
    if (blank(fields)) {
      ended = true;
      break;
    }
    if (fields[0].text == "tratto")
      return r.fail(fields[0].offset, "manca la riga vuota tra le impostazioni e i tratti");
    const std::optional<SettingKey> key = key_of(fields[0].text);
    if (!key)
      return r.fail(fields[0].offset, "impostazione sconosciuta \"" + shown(fields[0].text) + "\"");
    if (fields.size() < 2 || !is_line(fields, 2))
      return r.fail(fields.size() < 2 ? records.record_end() : fields[2].offset,
                    "attesa una riga chiave,valore");
    SettingText& slot = settings[static_cast<int>(*key)];
    if (slot.offset != kNoOffset)
      return r.fail(fields[0].offset, "impostazione " + fields[0].text + " ripetuta");
    slot = {fields[1].text, fields[1].offset};
  }
  if (records.failed()) return r.fail(records.error_offset(), records.error());
  if (!ended) return r.fail(text.size(), "mancano la riga vuota e l'intestazione dei tratti");

  // The settings' values, once the fluid is known.
  CircuitSettings& s = r.out.circuit.settings;
  auto value_of = [&](SettingKey key) -> const SettingText& {
    return settings[static_cast<int>(key)];
  };
  auto bad_value = [&](SettingKey key, const std::string& what) {
    return r.fail(value_of(key).offset, std::string(setting_name(key)) + ": " + what);
  };
  if (const SettingText& v = value_of(SettingKey::fluid); v.offset != kNoOffset) {
    if (v.value == "acqua")
      s.fluid = CircuitFluid::water;
    else if (v.value == "aria")
      s.fluid = CircuitFluid::air;
    else
      return bad_value(SettingKey::fluid, "atteso acqua o aria");
  }
  // A number: empty gives `none` (false when the key may not be empty).
  auto number = [&](SettingKey key, std::optional<double>& target, bool may_be_empty) -> bool {
    const SettingText& v = value_of(key);
    if (v.offset == kNoOffset) return true;
    if (v.value.empty() && may_be_empty) {
      target.reset();
      return true;
    }
    target = parse_decimal(v.value);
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
  };
  for (const NumberSetting& n : plain) {
    std::optional<double> value = *n.target;
    if (!number(n.key, value, n.may_be_empty)) return bad_value(n.key, "numero non valido");
    *n.target = value.value_or(0.0);
  }
  if (!number(SettingKey::roughness, s.roughness, true))
    return bad_value(SettingKey::roughness, "numero non valido");
  if (!number(SettingKey::max_height, s.max_height, true))
    return bad_value(SettingKey::max_height, "numero non valido");
  if (const SettingText& v = value_of(SettingKey::series); v.offset != kNoOffset) {
    if (s.fluid == CircuitFluid::water) {
      const std::optional<long long> code = parse_whole(v.value, 1, 1000000);
      if (!code) return bad_value(SettingKey::series, "atteso il codice di una serie di tubi");
      s.series = static_cast<int>(*code);
    } else if (v.value == "circolari") {
      s.duct_shape = DuctShape::circular;
    } else if (v.value == "rettangolari") {
      s.duct_shape = DuctShape::rectangular;
    } else {
      return bad_value(SettingKey::series, "atteso circolari o rettangolari");
    }
  }
  if (const std::optional<CircuitFault> fault = check_settings(s, catalogue)) {
    const std::size_t at = value_of(fault->key).offset;
    return r.fail(at == kNoOffset ? settings_offset : at, fault->message);
  }

  // The header of the sections.
  while (records.next(fields) && blank(fields)) {
  }
  if (records.failed()) return r.fail(records.error_offset(), records.error());
  {
    std::string header;
    for (std::size_t i = 0; i < fields.size() && i < kSectionFields; ++i)
      header += (i ? "," : "") + fields[i].text;
    if (fields.empty() || header != kCircuitSectionHeader || !is_line(fields, kSectionFields))
      return r.fail(fields.empty() ? text.size() : records.record_offset(),
                    std::string("intestazione dei tratti attesa: ") + kCircuitSectionHeader);
  }

  // The sections, each checked as it is read; the offsets of the fields that the
  // tree's checks may name are kept.
  std::vector<std::array<std::uint32_t, 3>> tree_offsets;
  std::vector<CircuitSection>& sections = r.out.circuit.sections;
  while (records.next(fields)) {
    if (blank(fields)) continue;
    if (static_cast<int>(sections.size()) == kMaxCircuitSections)
      return r.fail(records.record_offset(), "piu di " + std::to_string(kMaxCircuitSections) +
                                                 " tratti, il massimo che il programma accetta");
    for (std::size_t i = kSectionFields; i < fields.size(); ++i)
      if (!fields[i].text.empty()) return r.fail(fields[i].offset, "troppi campi: attesi 9");
    const std::size_t end = records.record_end();
    auto offset = [&](SectionField f) {
      const auto i = static_cast<std::size_t>(f);
      return i < fields.size() ? fields[i].offset : end;
    };
    auto field = [&](SectionField f) -> std::string_view {
      const auto i = static_cast<std::size_t>(f);
      return i < fields.size() ? std::string_view(fields[i].text) : std::string_view();
    };
    CircuitSection section;
    auto whole = [&](SectionField f, long long high, int& target) -> bool {
      const std::optional<long long> v = parse_whole(field(f), 0, high);
      if (!v) return false;
      target = static_cast<int>(*v);
      return true;
    };
    if (field(SectionField::number).empty())
      return r.fail(offset(SectionField::number), "numero del tratto mancante");
    if (!whole(SectionField::number, kMaxSectionNumber, section.number) || section.number < 1)
      return r.fail(offset(SectionField::number),
                    "numero del tratto non valido: atteso un intero da 1 a " +
                        std::to_string(kMaxSectionNumber));
    if (!whole(SectionField::upstream, kMaxSectionNumber, section.upstream))
      return r.fail(offset(SectionField::upstream),
                    "tratto a monte non valido: atteso 0 o il numero di un tratto");
    auto decimal = [&](SectionField f, bool required, double& target, bool& empty) -> bool {
      empty = field(f).empty();
      if (empty) return !required;
      const std::optional<double> v = parse_decimal(field(f));
      if (!v) return false;
      target = *v;
      return true;
    };
    bool empty = false;
    double flow = 0;
    if (!decimal(SectionField::flow, false, flow, empty))
      return r.fail(offset(SectionField::flow), "portata: numero non valido");
    if (!empty) section.flow = flow;
    if (!decimal(SectionField::length, true, section.length, empty))
      return r.fail(offset(SectionField::length),
                    empty ? "lunghezza mancante" : "lunghezza: numero non valido");
    if (!decimal(SectionField::k, false, section.k, empty))
      return r.fail(offset(SectionField::k), "k: numero non valido");
    {
      std::string_view list = field(SectionField::fittings);
      while (!list.empty()) {
        const std::size_t semicolon = list.find(';');
        std::string_view item = list.substr(0, semicolon);
        list =
            semicolon == std::string_view::npos ? std::string_view() : list.substr(semicolon + 1);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        if (item.empty()) continue;
        FittingCount f;
        const std::size_t star = item.find('*');
        f.code = std::string(item.substr(0, star));
        for (char& c : f.code)
          if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (star != std::string_view::npos) {
          const std::optional<long long> n = parse_whole(item.substr(star + 1), 1, 9999);
          if (!n)
            return r.fail(
                offset(SectionField::fittings),
                "pezzi: numero non valido per " + shown(f.code) + " (atteso CODICE*numero)");
          f.count = static_cast<int>(*n);
        }
        section.fittings.push_back(std::move(f));
      }
    }
    if (!field(SectionField::size).empty() && !whole(SectionField::size, 2147483647, section.size))
      return r.fail(offset(SectionField::size), "misura: atteso 0 o il codice di un tubo o canale");
    if (!decimal(SectionField::equipment, false, section.equipment, empty))
      return r.fail(offset(SectionField::equipment), "apparecchio: numero non valido");
    section.description = clean_description(field(SectionField::description));
    const int index = static_cast<int>(sections.size());
    if (const std::optional<CircuitFault> fault = check_section(section, index, s, catalogue))
      return r.fail(offset(fault->field), fault->message);
    tree_offsets.push_back({static_cast<std::uint32_t>(offset(SectionField::number)),
                            static_cast<std::uint32_t>(offset(SectionField::upstream)),
                            static_cast<std::uint32_t>(offset(SectionField::flow))});
    sections.push_back(std::move(section));
  }
  if (records.failed()) return r.fail(records.error_offset(), records.error());
  if (sections.empty()) return r.fail(text.size(), "nessun tratto nel circuito");

  CircuitTree tree;
  if (const std::optional<CircuitFault> fault = build_tree(r.out.circuit, tree)) {
    const auto& at = tree_offsets[static_cast<std::size_t>(fault->section)];
    const std::size_t offset = fault->field == SectionField::number     ? at[0]
                               : fault->field == SectionField::upstream ? at[1]
                                                                        : at[2];
    return r.fail(offset, fault->message);
  }
  return std::move(r.out);
}

CircuitRead read_circuit_file(const std::string& path, const Catalogue& catalogue) {
  std::string error;
  const std::optional<std::string> text = read_text_file(path, kMaxCircuitFileBytes, error);
  if (!text) {
    CircuitRead out;
    out.error = CircuitError{path, 0, 0, error};
    return out;
  }
  return parse_circuit(*text, path, catalogue);
}

std::string circuit_file_text(const Circuit& circuit) {
  const CircuitSettings& s = circuit.settings;
  const bool air = s.fluid == CircuitFluid::air;
  std::string out = std::string(kCircuitFirstLine) + ",1\n";
  auto line = [&](SettingKey key, const std::string& value) {
    out += setting_name(key);
    out += ',' + value + '\n';
  };
  auto optional = [](const std::optional<double>& v) { return v ? exact_number(*v) : ""; };
  line(SettingKey::fluid, air ? "aria" : "acqua");
  line(SettingKey::temperature, exact_number(s.temperature));
  if (air) line(SettingKey::altitude, exact_number(s.altitude));
  line(SettingKey::series,
       air ? (s.duct_shape == DuctShape::circular ? "circolari" : "rettangolari")
           : std::to_string(s.series));
  line(SettingKey::roughness, optional(s.roughness));
  line(SettingKey::max_loss, exact_number(s.max_loss));
  line(SettingKey::max_velocity, exact_number(s.max_velocity));
  if (air) {
    line(SettingKey::max_height, optional(s.max_height));
    line(SettingKey::max_ratio, exact_number(s.max_ratio));
  }
  line(SettingKey::margin, exact_number(s.margin));
  out += '\n';
  out += kCircuitSectionHeader;
  out += '\n';
  for (const CircuitSection& c : circuit.sections) {
    std::string fittings;
    for (const FittingCount& f : c.fittings)
      fittings += (fittings.empty() ? "" : ";") + f.code + '*' + std::to_string(f.count);
    out += std::to_string(c.number) + ',' + std::to_string(c.upstream) + ',' +
           (c.flow ? exact_number(*c.flow) : "") + ',' + exact_number(c.length) + ',' +
           exact_number(c.k) + ',' + csv_field(fittings) + ',' + std::to_string(c.size) + ',' +
           exact_number(c.equipment) + ',' + csv_field(c.description) + '\n';
  }
  return out;
}

std::optional<CircuitError> save_circuit_file(const Circuit& circuit, const std::string& path) {
  if (const std::optional<std::string> error = write_output_file(path, circuit_file_text(circuit)))
    return CircuitError{path, 0, 0, *error};
  return std::nullopt;
}

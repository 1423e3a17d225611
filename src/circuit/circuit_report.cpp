#include "circuit/circuit_report.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

#include "base/escaped_text.h"
#include "base/text_helpers.h"
#include "circuit/circuit_check.h"
#include "circuit/circuit_liquid.h"
#include "circuit/circuit_quantities.h"
#include "circuit/circuit_text.h"
#include "circuit/fixture_flow.h"

namespace {

constexpr int kChainLinesShown = 3;
// The rows of each quantities' table the viewer shows at most when it cannot hold the
// whole report.
constexpr std::size_t kQuantityRowsShown = 20;
constexpr std::string_view kNameLineStart = "CIRCUITO ";
// Characters of a file's name in the viewer's caption: the caption stays short enough
// for a title bar and a printed footer to show it whole, mark included.
constexpr int kCaptionNameWidth = 60;

std::string right(std::string_view text, int width) {
  const int blanks = width - static_cast<int>(text.size());
  return std::string(std::max(blanks, 0), ' ') + std::string(text);
}

std::string line(std::string text) {
  if (text.size() > static_cast<std::size_t>(REPORT_LINE_WIDTH)) text.resize(REPORT_LINE_WIDTH);
  return text;
}

// A setting's or total's figure after its "=": never cut, however large.
std::string field(double x, int width, int decimals) {
  return format_fitted(x, width, decimals);
}

// A figure of a table column: a blank keeps it apart from the column before.
std::string column(double x, int width, int decimals) {
  return ' ' + format_fitted(x, width - 1, decimals);
}

// The flow warnings the viewer shows at most when it cannot hold the whole report.
constexpr int kFlowWarningsShown = 20;

bool blank_text(std::string_view text) {
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

void add_title(CircuitReport& out, const CircuitSettings& s, std::string_view date) {
  for (const auto& [label, text] :
       {std::pair{"PROGETTO=", &s.project}, {"COMMESSA=", &s.job}, {"AUTORE=", &s.author}})
    if (!blank_text(*text)) out.title.push_back(line(label + title_text(*text)));
  if (out.title.empty()) return;
  if (!date.empty()) out.title.push_back("DATA=" + std::string(date));
  out.title.push_back("");
}

// Two flows in a sentence, with as many decimals (3 at least) as it takes to tell them
// apart.
std::pair<std::string, std::string> distinct_figures(double a, double b) {
  for (int decimals = 3;; ++decimals) {
    std::string x = sentence_figure(a, decimals), y = sentence_figure(b, decimals);
    if (x != y || decimals >= 9) return {std::move(x), std::move(y)};
  }
}

// The report's line of a setting, as its row says; nothing when the row leaves it out.
std::optional<std::string> setting_line(const SettingRow& setting, const CircuitSettings& s,
                                        const Catalogue& catalogue) {
  const SettingReport& r = setting.report;
  if (setting.text) {
    const std::string& text = s.*setting.text;
    if (r.when == ReportWhen::never || blank_text(text)) return std::nullopt;
    return line(r.label + title_text(text));
  }
  const bool water = s.fluid == CircuitFluid::water;
  std::optional<double> value;
  if (setting.number) value = s.*setting.number;
  if (setting.optional) value = s.*setting.optional;
  const bool set = setting.optional ? value.has_value() : value && *value > 0;
  switch (r.when) {
    case ReportWhen::never:
      return std::nullopt;
    case ReportWhen::always:
      break;
    case ReportWhen::air:
      if (water) return std::nullopt;
      break;
    case ReportWhen::rectangular:
      if (water || s.duct_shape != DuctShape::rectangular) return std::nullopt;
      break;
    case ReportWhen::set:
      if (!set) return std::nullopt;
      break;
  }
  if (r.line) {
    std::string text = r.line(s, catalogue);
    if (text.empty()) return std::nullopt;
    return line(std::move(text));
  }
  if (!value) return std::nullopt;
  if (r.none_when_unset && !set) return r.label + std::string(" nessuna");
  return r.label +
         field(*value, r.width, !water && r.air_decimals >= 0 ? r.air_decimals : r.decimals);
}

// The glycol mixed with the water: which, how much, and the temperatures it freezes at
// and will meet.
void append_antifreeze(std::vector<std::string>& l, const CircuitSettings& s) {
  if (s.fluid != CircuitFluid::water || s.antifreeze == Antifreeze::none) return;
  l.push_back(s.antifreeze == Antifreeze::ethylene ? "ANTIGELO=GLICOLE ETILENICO"
                                                   : "ANTIGELO=GLICOLE PROPILENICO");
  if (s.concentration) l.push_back("CONCENTRAZIONE [% in massa]=" + field(*s.concentration, 10, 1));
  if (const std::optional<double> freezing = liquid_freezing_point(s))
    l.push_back("TEMPERATURA DI CONGELAMENTO [C]=" + field(*freezing, 10, 1));
  if (s.min_temperature) l.push_back("TEMPERATURA MINIMA [C]=" + field(*s.min_temperature, 10, 1));
}

// Whether some terminal's flow comes from its fixtures.
bool any_fixtures(const CircuitResult& result) {
  return std::any_of(result.sections.begin(), result.sections.end(),
                     [](const SectionResult& r) { return r.sum_vr.has_value(); });
}

}  // namespace

std::string title_text(std::string_view text) {
  std::string s = utf8_to_ansi(text);
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return s;
}

std::vector<std::string> settings_block(const CircuitSettings& s, const CircuitResult& result,
                                        const Catalogue& catalogue, std::string_view name,
                                        bool unsaved, SettingTable table) {
  const bool water = s.fluid == CircuitFluid::water;
  std::vector<std::string> l;
  l.push_back(std::string(kNameLineStart) +
              shown_file_name(name, REPORT_LINE_WIDTH - static_cast<int>(kNameLineStart.size())));
  if (unsaved) l.push_back(kUnsavedMark);
  for (const SettingRow& setting : table) {
    if (std::optional<std::string> text = setting_line(setting, s, catalogue))
      l.push_back(std::move(*text));
    if (setting.key == SettingKey::fluid) append_antifreeze(l, s);
    // The figures the settings give: the fluid's, once its temperature and altitude are
    // told, and the specific heat the heat outputs are carried with, after their
    // temperature difference.
    if (setting.key == SettingKey::altitude) {
      l.push_back("MASSA VOLUMICA [kg/mc]=" + field(result.density, 10, 3));
      l.push_back("VISCOSITA [cSt]=" + field(result.viscosity, 10, 4));
    }
    if (setting.key == SettingKey::heat_drop && result.specific_heat > 0)
      l.push_back("CALORE SPECIFICO [J/(kg K)]=" + field(result.specific_heat, 10, 1));
  }
  l.push_back("NUMERO TRATTI=" + format_int(static_cast<long long>(result.sections.size()), 10));
  l.push_back("VEL = velocita media reale, portata / sezione del tratto");
  if (!water)
    l.push_back(
        "      (canali rettangolari: portata / (A x B), non la velocita nel canale "
        "circolare equivalente)");
  l.push_back("*  = misura scelta dal programma");
  // The flows from heat outputs explained where one is given (with a glycol the specific
  // heat is known without any).
  if (result.specific_heat > 0 &&
      (s.antifreeze == Antifreeze::none ||
       std::any_of(result.sections.begin(), result.sections.end(),
                   [](const SectionResult& r) { return r.power.has_value(); })))
    l.push_back(
        "PORTATA dalla POTENZA: mc/h = W x 3600 / (massa volumica x calore specifico x salto "
        "termico)");
  // The flows from fixtures explained where a terminal has some.
  if (any_fixtures(result)) {
    const Simultaneity kind = s.simultaneity.value_or(Simultaneity::residential);
    std::string rule = "CONTEMPORANEITA=" + upper(simultaneity_word(kind));
    if (const std::optional<PeakConstants> k = peak_constants(kind))
      rule += ": VS = " + sentence_figure(k->a, 2) + " x SOMMA VR ^ " + sentence_figure(k->b, 2) +
              " - " + sentence_figure(k->c, 2) + " l/s, tra il VR maggiore e SOMMA VR";
    else
      rule += ": VS = SOMMA VR";
    l.push_back(line(rule));
    l.push_back("PORTATA dagli APPARECCHI: mc/h = 3.6 x VS + portate date a valle");
  }
  for (const std::string& w : result.warnings) l.push_back(line(w));
  l.push_back("");
  return l;
}

namespace {

// The rows of the three long tables (sections, inputs, terminals), each made from its
// section's result.
struct TableRows {
  int r_decimals = 1;
  bool water = true;
  bool powers = false;                  // some terminal was given a heat output
  bool valves = false;                  // some terminal has a valve
  bool fixtures = false;                // some terminal has fixtures
  const OpenPressures* open = nullptr;  // the pressures of an open circuit

  // Each row is appended piece by piece to one text, reserved once.
  std::string section(const SectionResult& r) const {
    std::string row;
    row.reserve(REPORT_LINE_WIDTH);
    row += format_int(r.number, 6);
    row += format_int(r.upstream, 7);
    row += column(r.flow, 10, 3);
    if (fixtures) row += r.sum_vr ? column(*r.sum_vr, 10, 3) : right("-", 10);
    row += format_int(r.size, 6);
    row += r.sized ? "* " : "  ";
    row += pad_cut(r.name, 15);
    for (const auto& [x, width, decimals] : {std::tuple{r.diameter, 8, 1},
                                             {r.velocity, 7, 2},
                                             {r.loss_per_metre, 9, r_decimals},
                                             {r.distributed, 10, 1},
                                             {r.local, 9, 1},
                                             {r.equipment, 9, 1},
                                             {r.total, 10, 1},
                                             {r.progressive, 11, 1}})
      row += column(x, width, decimals);
    return line(std::move(row));
  }

  static std::string input(const SectionResult& r) {
    std::string row;
    row.reserve(REPORT_LINE_WIDTH);
    row += format_int(r.number, 6);
    row += column(r.length, 11, 2);
    row += column(r.k_total, 9, 2);
    row += "  ";
    row += pad_cut(r.fittings, kFittingsWidth);
    row += "  ";
    row += r.description;
    return line(std::move(row));
  }

  // The row of the terminal at position `t` of the circuit's sections.
  std::string terminal(const SectionResult& r, int t) const {
    std::string row = format_int(r.number, 6);
    if (powers) row += r.power ? column(*r.power, 10, 0) : right("-", 10);
    row += column(r.flow, 10, 3) + column(r.progressive, 12, 1) + column(r.surplus, 12, 1);
    if (water)
      row += r.no_balancing ? right("non serve", 10) : r.kv ? column(*r.kv, 10, 2) : right("-", 10);
    if (open)
      row += column(open->pressure[static_cast<std::size_t>(t)], 11, 1) +
             column(open->minimum[static_cast<std::size_t>(t)], 9, 1);
    if (valves && r.valve_setting)
      row += "  " + pad_cut(r.valve, 15) + right(r.position, 10) + column(r.position_kv, 9, 2) +
             column(r.valve_setting->flow_percent, 9, 1);
    else if (valves)
      row += "  " + pad_cut("-", 15) + right("", 10) + right("", 9) + right("", 9);
    row += r.index ? "  * " : "    ";
    return line(row + r.description);
  }

  static constexpr int kFittingsWidth = 58;
};

bool any_valve(const CircuitResult& result) {
  return std::any_of(result.sections.begin(), result.sections.end(),
                     [](const SectionResult& r) { return r.valve_setting.has_value(); });
}

TableRows table_rows(const Circuit& circuit, const CircuitResult& result) {
  TableRows rows;
  rows.water = circuit.settings.fluid == CircuitFluid::water;
  // A duct is sized at around 1 Pa/m: its loss per metre takes two decimals.
  rows.r_decimals = rows.water ? 1 : 2;
  rows.powers = std::any_of(result.terminals.begin(), result.terminals.end(),
                            [&](int t) { return result.sections[t].power.has_value(); });
  rows.valves = any_valve(result);
  rows.fixtures = any_fixtures(result);
  rows.open = result.pressures ? &*result.pressures : nullptr;
  return rows;
}

void add_section_header(CircuitReport& out, const TableRows& rows) {
  const bool fixtures = rows.fixtures;
  out.section_header = {
      right("TRATTO", 6) + right("MONTE", 7) + right("PORTATA", 10) +
          (fixtures ? right("SOMMA VR", 10) : "") + right("COD", 6) + "  MISURA         " +
          right("DIAM", 8) + right("VEL", 7) + right("R", 9) + right("DISTRIB.", 10) +
          right("CONCENT.", 9) + right("APPAREC.", 9) + right("TRATTO", 10) +
          right("PROGRESS.", 11),
      right("", 6) + right("", 7) + right("mc/h", 10) + (fixtures ? right("l/s", 10) : "") +
          right("", 6) + "                 " + right("mm", 8) + right("m/s", 7) + right("Pa/m", 9) +
          right("Pa", 10) + right("Pa", 9) + right("Pa", 9) + right("Pa", 10) + right("Pa", 11),
  };
}

// The sections' inputs, from which their losses can be worked again: DISTRIB. = R x
// LUNGHEZZA, CONCENT. = K x rho v^2 / 2.
void add_input_header(CircuitReport& out) {
  out.input_header = {
      "DATI DEI TRATTI (K = k del tratto + k dei pezzi speciali)",
      right("TRATTO", 6) + right("LUNGHEZZA", 11) + right("K", 9) + "  " +
          pad_cut("PEZZI", TableRows::kFittingsWidth) + "  DESCRIZIONE",
      right("", 6) + right("m", 11),
  };
}

void add_terminal_header(CircuitReport& out, const TableRows& rows) {
  const bool water = rows.water, powers = rows.powers, valves = rows.valves;
  const bool open = rows.open != nullptr;
  out.terminal_header = {
      "TERMINALI (* = circuito piu sfavorito)",
      right("TRATTO", 6) + (powers ? right("POTENZA", 10) : "") + right("PORTATA", 10) +
          right("PERCORSO", 12) + right("ECCESSO", 12) + (water ? right("KV", 10) : "") +
          (open ? right("PRESSIONE", 11) + right("MINIMA", 9) : "") +
          (valves ? "  VALVOLA        " + right("POSIZIONE", 10) + right("KV POS.", 9) +
                        right("PORTATA", 9)
                  : "") +
          "    DESCRIZIONE",
      right("", 6) + (powers ? right("W", 10) : "") + right("mc/h", 10) + right("Pa", 12) +
          right("Pa", 12) + (water ? right("mc/h", 10) : "") +
          (open ? right("kPa", 11) + right("kPa", 9) : "") +
          (valves ? std::string(17, ' ') + right("", 10) + right("mc/h", 9) + right("%", 9) : ""),
  };
}

void add_table_rows(CircuitReport& out, const CircuitResult& result, const TableRows& rows) {
  out.section_rows.reserve(result.sections.size());
  for (const SectionResult& r : result.sections) out.section_rows.push_back(rows.section(r));
  out.input_rows.reserve(result.sections.size());
  for (const SectionResult& r : result.sections) out.input_rows.push_back(TableRows::input(r));
  out.terminal_rows.reserve(result.terminals.size());
  for (int t : result.terminals) out.terminal_rows.push_back(rows.terminal(result.sections[t], t));
}

void add_summary(CircuitReport& out, const Circuit& circuit, const CircuitResult& result) {
  const bool water = circuit.settings.fluid == CircuitFluid::water;
  const SectionResult& index = result.sections[result.index_section];
  std::string text = "TRATTI DEL CIRCUITO PIU SFAVORITO:";
  const std::string indent(6, ' ');
  for (std::size_t k = 0; k < result.index_chain.size(); ++k) {
    const std::string number = std::to_string(result.sections[result.index_chain[k]].number);
    const std::string piece = (k == 0 ? " " : " - ") + number;
    if (text.size() + piece.size() > REPORT_LINE_WIDTH) {
      out.chain.push_back(text);
      text = indent + number;
    } else {
      text += piece;
    }
  }
  out.chain.push_back(text);
  const std::string pump = water ? "POMPA" : "VENTILATORE";
  out.index = {"", line("CIRCUITO PIU SFAVORITO: terminale " + std::to_string(index.number) +
                        "   perdita [Pa]=" + field(result.index_loss, 12, 1))};
  if (const std::optional<OpenPressures>& p = result.pressures) {
    // An open circuit is fed at the pressure given: what its index terminal needs there.
    out.totals = {
        line("PRESSIONE NECESSARIA ALLA FONTE [kPa]=" + field(p->required, 12, 1)),
        line("PRESSIONE DISPONIBILE [kPa]=" + field(p->available, 12, 1)),
        line("MARGINE DI PRESSIONE [kPa]=" + field(p->margin, 12, 1)),
    };
    if (p->booster > 0)
      out.totals.push_back(line("PRESSIONE DA AGGIUNGERE CON UN GRUPPO DI PRESSURIZZAZIONE [kPa]=" +
                                field(p->booster, 12, 1)));
    out.totals.push_back(line("PORTATA TOTALE [mc/h]=" + field(result.total_flow, 12, 3)));
    return;
  }
  out.totals = {
      line("PREVALENZA " + pump + " (margine " + sentence_figure(circuit.settings.margin, 1) +
           "%) [Pa]=" + field(result.head, 12, 1)),
      line("PREVALENZA " + pump + " [kPa]=" + field(result.head / 1000.0, 12, 3)),
      line("PREVALENZA " + pump + " [m c.a.]=" + field(metres_of_water(result.head), 12, 3)),
  };
  if (const std::optional<WorkingPoint>& w = result.working_point) {
    // Heads in the curve's unit: kPa for a pump, Pa for a fan.
    const std::string unit = water ? "[kPa]=" : "[Pa]=";
    const int decimals = water ? 3 : 1;
    out.totals.push_back(line("PREVALENZA " + pump + " DALLA CURVA ALLA PORTATA TOTALE " + unit +
                              field(w->design_head / w->unit, 12, decimals) + "   richiesta " +
                              unit + field(result.head / w->unit, 12, decimals)));
    if (w->flow) {
      out.totals.push_back(line("PUNTO DI LAVORO portata [mc/h]=" + field(*w->flow, 12, 3)));
      out.totals.push_back(
          line("PUNTO DI LAVORO prevalenza " + unit + field(w->head / w->unit, 12, decimals)));
      out.totals.push_back(line("PORTATA AL PUNTO DI LAVORO [%]=" +
                                field(100.0 * *w->flow / result.total_flow, 12, 1)));
    } else {
      out.totals.push_back("PUNTO DI LAVORO: nessuno tra il primo e l'ultimo punto della curva");
    }
  }
  out.totals.push_back(line("PORTATA TOTALE [mc/h]=" + field(result.total_flow, 12, 3)));
}

// A quantity in `width` characters: lengths added up may pass the largest double, which is
// written "infinito".
std::string amount(double x, int width, int decimals) {
  return std::isfinite(x) ? format_fitted(x, width, decimals) : right("infinito", width);
}

// What the circuit takes to build: its sizes, their lengths and what they hold or are
// made of, and its fittings.
void add_quantities(CircuitReport& out, const CircuitQuantities& q) {
  const std::string what = q.water ? "ACQUA" : "LAMIERA";
  out.size_header = {
      "QUANTITA PER MISURA",
      right("COD", 6) + "  MISURA         " + right("LUNGHEZZA", 11) + right(what, 11),
      right("", 6) + "                 " + right("m", 11) + right(q.water ? "l" : "mq", 11),
  };
  for (const SizeQuantity& s : q.sizes)
    out.size_rows.push_back(format_int(s.code, 6) + "  " + pad_cut(s.name, 15) + ' ' +
                            amount(s.length, 10, 2) + ' ' +
                            amount(q.water ? s.water : s.sheet, 10, 2));
  out.quantity_totals = {"", line("LUNGHEZZA TOTALE [m]=" + amount(q.length, 12, 2))};
  out.quantity_totals.push_back(
      q.water ? line("CONTENUTO D'ACQUA DEL CIRCUITO [l]=" + amount(q.water_volume, 12, 2))
              : line("SUPERFICIE DI LAMIERA DEL CIRCUITO [mq]=" + amount(q.sheet, 12, 2)));
  if (q.fittings.empty()) return;
  out.fitting_header = {"PEZZI SPECIALI",
                        pad_cut("CODICE", 12) + right("NUMERO", 8) + "    DESCRIZIONE"};
  for (const FittingQuantity& f : q.fittings)
    out.fitting_rows.push_back(line(pad_cut(f.code, 12) + ' ' + format_int(f.count, 7) + "    " +
                                    title_text(f.description)));
}

void append(std::vector<std::string>& to, const std::vector<std::string>& lines) {
  to.insert(to.end(), lines.begin(), lines.end());
}

// A line that tells how many rows of a table the viewer leaves out.
std::string cut_note(std::size_t left_out, const char* what) {
  return "... altri " + std::to_string(left_out) + " " + what +
         " omessi: il rapporto completo con velnaro --circuit FILE";
}

// The quantities' block after an empty line: the sizes' table (its first `sizes` rows),
// the totals, and the fittings' table (its first `fittings` rows) after another; a table
// cut ends with a line that says how many rows it leaves out.
void append_quantities(std::vector<std::string>& to, const CircuitReport& r, std::size_t sizes,
                       std::size_t fittings) {
  to.push_back("");
  append(to, r.size_header);
  to.insert(to.end(), r.size_rows.begin(), r.size_rows.begin() + static_cast<long>(sizes));
  if (sizes < r.size_rows.size()) to.push_back(cut_note(r.size_rows.size() - sizes, "misure"));
  append(to, r.quantity_totals);
  if (r.fitting_header.empty()) return;
  to.push_back("");
  append(to, r.fitting_header);
  to.insert(to.end(), r.fitting_rows.begin(), r.fitting_rows.begin() + static_cast<long>(fittings));
  if (fittings < r.fitting_rows.size())
    to.push_back(cut_note(r.fitting_rows.size() - fittings, "pezzi"));
}

}  // namespace

std::string flow_warning(const SectionResult& section) {
  if (!section.fed_flow) return {};
  const auto [given, fed] = distinct_figures(section.flow, *section.fed_flow);
  return line("ATTENZIONE: tratto " + std::to_string(section.number) + ": portata " + given +
              " minore della somma dei tratti alimentati " + fed);
}

std::string flow_warnings_message(const CircuitReport& report) {
  constexpr std::size_t kShown = 10;
  const std::vector<std::string>& w = report.flow_warnings;
  std::string text;
  for (std::size_t i = 0; i < std::min(w.size(), kShown); ++i) text += (i ? "\n" : "") + w[i];
  if (w.size() > kShown)
    text += "\n... e altri " + std::to_string(w.size() - kShown) + " nella relazione";
  return text;
}

CircuitReport circuit_report_without_rows(const Circuit& circuit, const CircuitResult& result,
                                          const Catalogue& catalogue, std::string_view name,
                                          bool unsaved, std::string_view date) {
  CircuitReport out;
  add_title(out, circuit.settings, date);
  for (const std::string& w : range_warnings(circuit.settings)) out.warnings.push_back(line(w));
  for (const SectionResult& r : result.sections)
    if (r.fed_flow) out.flow_warnings.push_back(flow_warning(r));
  for (const auto* warnings :
       {&result.valve_warnings, &result.curve_warnings, &result.pressure_warnings})
    for (const std::string& w : *warnings) out.balance_warnings.push_back(line(w));
  out.settings = settings_block(circuit.settings, result, catalogue, name, unsaved);
  const TableRows rows = table_rows(circuit, result);
  add_section_header(out, rows);
  add_input_header(out);
  add_terminal_header(out, rows);
  add_summary(out, circuit, result);
  add_quantities(out, circuit_quantities(circuit, result, catalogue));
  return out;
}

CircuitReport circuit_report(const Circuit& circuit, const CircuitResult& result,
                             const Catalogue& catalogue, std::string_view name, bool unsaved,
                             std::string_view date) {
  CircuitReport out = circuit_report_without_rows(circuit, result, catalogue, name, unsaved, date);
  add_table_rows(out, result, table_rows(circuit, result));
  return out;
}

std::string shown_file_name(std::string_view name, int width) {
  // Each character as it is shown: itself, or its escape.
  std::vector<std::string> shown;
  std::size_t length = 0;
  for (char c : utf8_to_ansi(name)) {
    shown.push_back(escaped_ansi(std::string_view(&c, 1)));
    length += shown.back().size();
  }
  std::string out;
  if (length <= static_cast<std::size_t>(std::max(width, 0))) {
    for (const std::string& s : shown) out += s;
    return out;
  }
  // The start and the end of the name, about as long, with "..." between them.
  const std::size_t room = static_cast<std::size_t>(std::max(width - 3, 0));
  const std::size_t head_room = room / 2, tail_room = room - head_room;
  std::size_t head = 0, head_length = 0;
  while (head < shown.size() && head_length + shown[head].size() <= head_room)
    head_length += shown[head++].size();
  std::size_t tail = shown.size(), tail_length = 0;
  while (tail > head && tail_length + shown[tail - 1].size() <= tail_room)
    tail_length += shown[--tail].size();
  for (std::size_t i = 0; i < head; ++i) out += shown[i];
  out += "...";
  for (std::size_t i = tail; i < shown.size(); ++i) out += shown[i];
  return out;
}

std::string circuit_report_caption(std::string_view name, bool unsaved, std::string_view project) {
  return "RELAZIONE CIRCUITO - " +
         shown_file_name(blank_text(project) ? name : project, kCaptionNameWidth) +
         (unsaved ? std::string(" ") + kUnsavedMark : std::string());
}

namespace {

// The report's lines in order: `block` is handed each block of lines (an empty line
// between blocks is a block of its own), `rows` the place of each long table's rows (0
// the sections', 1 the inputs', 2 the terminals').
template <class Block, class Rows>
void in_report_order(const CircuitReport& r, Block block, Rows rows) {
  const std::vector<std::string> empty{""};
  block(r.title);
  block(r.warnings);
  block(r.flow_warnings);
  block(r.balance_warnings);
  block(r.settings);
  block(r.section_header);
  rows(0);
  block(empty);
  block(r.input_header);
  rows(1);
  block(empty);
  block(r.terminal_header);
  rows(2);
  block(r.index);
  block(r.chain);
  block(r.totals);
  // The quantities whole, as append_quantities writes them.
  block(empty);
  block(r.size_header);
  block(r.size_rows);
  block(r.quantity_totals);
  if (r.fitting_header.empty()) return;
  block(empty);
  block(r.fitting_header);
  block(r.fitting_rows);
}

}  // namespace

std::vector<std::string_view> report_line_views(const CircuitReport& r) {
  std::vector<std::string_view> lines;
  lines.reserve(r.title.size() + r.warnings.size() + r.flow_warnings.size() +
                r.balance_warnings.size() + r.settings.size() + r.input_header.size() +
                r.input_rows.size() + r.section_header.size() + r.section_rows.size() +
                r.terminal_header.size() + r.terminal_rows.size() + r.chain.size() +
                r.size_rows.size() + r.fitting_rows.size() + 20);
  const auto add = [&](const std::vector<std::string>& block) {
    for (const std::string& line : block) lines.emplace_back(line);
  };
  const std::vector<std::string>* tables[] = {&r.section_rows, &r.input_rows, &r.terminal_rows};
  in_report_order(r, add, [&](int table) { add(*tables[table]); });
  return lines;
}

void each_report_line(const CircuitReport& report, const Circuit& circuit,
                      const CircuitResult& result,
                      const std::function<void(std::string_view)>& line) {
  const TableRows rows = table_rows(circuit, result);
  const auto block = [&](const std::vector<std::string>& lines) {
    for (const std::string& l : lines) line(l);
  };
  in_report_order(report, block, [&](int table) {
    if (table == 0)
      for (const SectionResult& r : result.sections) line(rows.section(r));
    if (table == 1)
      for (const SectionResult& r : result.sections) line(TableRows::input(r));
    if (table == 2)
      for (int t : result.terminals) line(rows.terminal(result.sections[t], t));
  });
}

std::vector<std::string> report_lines(const CircuitReport& r) {
  const std::vector<std::string_view> views = report_line_views(r);
  return std::vector<std::string>(views.begin(), views.end());
}

std::vector<std::string> viewer_lines(const CircuitReport& r, int max_lines) {
  const std::vector<std::string_view> all = report_line_views(r);
  if (static_cast<int>(all.size()) <= max_lines)
    return std::vector<std::string>(all.begin(), all.end());
  // The chain cut to its first lines, then what is left for the two tables' rows.
  std::vector<std::string> chain(
      r.chain.begin(), r.chain.begin() + std::min<std::size_t>(r.chain.size(), kChainLinesShown));
  if (r.chain.size() > chain.size())
    chain.push_back("      ... (altre " + std::to_string(r.chain.size() - chain.size()) +
                    " righe di tratti omesse: elenco completo con velnaro --circuit)");
  // The flow warnings' first lines, with one that says how many are left out.
  const int flows = static_cast<int>(r.flow_warnings.size());
  const int shown_flows = std::min(flows, kFlowWarningsShown);
  std::vector<std::string> flow_lines(r.flow_warnings.begin(),
                                      r.flow_warnings.begin() + shown_flows);
  if (shown_flows < flows)
    flow_lines.push_back("... altri " + std::to_string(flows - shown_flows) +
                         " avvisi di portata omessi: il rapporto completo con velnaro --circuit "
                         "FILE");
  // The quantities' tables, their first rows.
  const std::size_t shown_sizes = std::min<std::size_t>(r.size_rows.size(), kQuantityRowsShown);
  const std::size_t shown_fittings =
      std::min<std::size_t>(r.fitting_rows.size(), kQuantityRowsShown);
  std::vector<std::string> quantities;
  append_quantities(quantities, r, shown_sizes, shown_fittings);
  const int fixed =
      static_cast<int>(r.title.size() + r.warnings.size() + flow_lines.size() +
                       r.balance_warnings.size() + r.settings.size() + r.section_header.size() + 1 +
                       r.input_header.size() + 1 + r.terminal_header.size() + r.index.size() +
                       chain.size() + r.totals.size() + quantities.size()) +
      3;
  const int room = std::max(max_lines - fixed, 0);
  const int sections = static_cast<int>(r.section_rows.size());
  const int terminals = static_cast<int>(r.terminal_rows.size());
  // The terminals take what they need up to half the room; the sections the rest; their
  // inputs what is left, with the lines of the notes the two tables whole do not need.
  const int shown_terminals = std::min(terminals, std::max(room - sections, room / 2));
  const int shown_sections = std::min(sections, room - shown_terminals);
  const int shown_inputs =
      std::min(sections, room - shown_terminals - shown_sections + (shown_sections == sections) +
                             (shown_terminals == terminals));
  std::vector<std::string> lines;
  append(lines, r.title);
  append(lines, r.warnings);
  append(lines, flow_lines);
  append(lines, r.balance_warnings);
  append(lines, r.settings);
  append(lines, r.section_header);
  lines.insert(lines.end(), r.section_rows.begin(), r.section_rows.begin() + shown_sections);
  if (shown_sections < sections) lines.push_back(cut_note(sections - shown_sections, "tratti"));
  lines.push_back("");
  append(lines, r.input_header);
  lines.insert(lines.end(), r.input_rows.begin(), r.input_rows.begin() + shown_inputs);
  if (shown_inputs < sections) lines.push_back(cut_note(sections - shown_inputs, "tratti"));
  lines.push_back("");
  append(lines, r.terminal_header);
  lines.insert(lines.end(), r.terminal_rows.begin(), r.terminal_rows.begin() + shown_terminals);
  if (shown_terminals < terminals)
    lines.push_back(cut_note(terminals - shown_terminals, "terminali"));
  append(lines, r.index);
  append(lines, chain);
  append(lines, r.totals);
  append(lines, quantities);
  if (static_cast<int>(lines.size()) > max_lines) lines.resize(static_cast<std::size_t>(max_lines));
  return lines;
}

namespace {

// A text of the report (Windows-1252) as a CSV field in UTF-8. The characters that make
// a field quoted are ASCII, the same in both.
void append_csv_ansi(std::string& out, std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos)
    append_ansi_as_utf8(out, text);
  else
    append_csv_field(out, ansi_to_utf8(text));
}

void append_whole(std::string& out, long long n) {
  char buffer[24];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, n);
  out.append(buffer, end);
}

// The columns a circuit's CSV has beside those every CSV has.
struct CsvColumns {
  bool valves = false;                  // some terminal has a valve
  bool fixtures = false;                // some terminal has fixtures
  const OpenPressures* open = nullptr;  // the pressures of an open circuit
};

CsvColumns csv_columns(const CircuitResult& result) {
  return {any_valve(result), any_fixtures(result), result.pressures ? &*result.pressures : nullptr};
}

// The CSV's valve fields of a row, each followed by its comma; nothing when no terminal
// has a valve.
void append_valve_fields(std::string& out, const SectionResult& r, bool valves) {
  if (!valves) return;
  if (!r.valve_setting) {
    out += ",,,,,";
    return;
  }
  const ValveSetting& v = *r.valve_setting;
  append_csv_field(out, r.valve);
  out += ',';
  append_exact_number(out, v.dp);
  out += ',';
  append_csv_field(out, r.position);
  out += ',';
  append_exact_number(out, r.position_kv);
  out += ',';
  append_exact_number(out, v.flow_percent);
  out += ',';
}

// The CSV's pressure fields of the row of section `i`, each after its comma; nothing in a
// closed circuit.
void append_pressure_fields(std::string& out, const SectionResult& r, std::size_t i,
                            const OpenPressures* open) {
  if (!open) return;
  out += ',';
  append_exact_number(out, open->pressure[i]);
  out += ',';
  if (r.terminal) append_exact_number(out, open->minimum[i]);
}

// What a row is warned of: portata, valvola, pressione, those that hold, separated by ';'.
void append_row_warning(std::string& out, const SectionResult& r, std::size_t i,
                        const OpenPressures* open) {
  bool first = true;
  const auto add = [&](const char* word) {
    if (!first) out += ';';
    out += word;
    first = false;
  };
  if (r.fed_flow) add("portata");
  if (r.valve_warning) add("valvola");
  if (open && r.terminal && open->pressure[i] < open->minimum[i]) add("pressione");
}

std::string csv_header(const CsvColumns& columns) {
  std::string out = kCircuitCsvHeader;
  if (columns.fixtures) out.insert(out.find(",potenza,") + 8, ",somma_vr");
  if (columns.valves) {
    const std::size_t after_kv = out.find(",kv,") + 3;
    out.insert(after_kv, std::string(",") + kCircuitCsvValveColumns);
  }
  if (columns.open) {
    const std::size_t after_path = out.find(",percorso,") + 9;
    out.insert(after_path, std::string(",") + kCircuitCsvPressureColumns);
  }
  out += '\n';
  return out;
}

// The row of section `i` of the CSV, its line end included, appended to `out`.
void append_csv_row(std::string& out, const CircuitResult& result, std::size_t i,
                    const CsvColumns& columns) {
  const SectionResult& r = result.sections[i];
  const auto number = [&](double x) {
    append_exact_number(out, x);
    out += ',';
  };
  append_whole(out, r.number);
  out += ',';
  append_whole(out, r.upstream);
  out += ',';
  number(r.flow);
  if (r.power) append_exact_number(out, *r.power);
  out += ',';
  if (columns.fixtures) {
    if (r.sum_vr) append_exact_number(out, *r.sum_vr);
    out += ',';
  }
  number(r.length);
  number(r.k_total);
  append_csv_field(out, r.fittings);
  out += ',';
  append_csv_ansi(out, r.description);
  out += ',';
  append_whole(out, r.size);
  out += ',';
  append_csv_ansi(out, r.name);
  out += ',';
  for (double x : {r.diameter, r.velocity, r.reynolds, r.friction_factor, r.loss_per_metre,
                   r.distributed, r.local, r.equipment, r.total, r.progressive})
    number(x);
  if (r.terminal) {
    append_exact_number(out, r.progressive);
    append_pressure_fields(out, r, i, columns.open);
    out += ',';
    number(r.surplus);
    if (r.no_balancing)
      out += '-';
    else if (r.kv)
      append_exact_number(out, *r.kv);
    out += ',';
    append_valve_fields(out, r, columns.valves);
    out += r.index ? '1' : '0';
  } else {
    append_pressure_fields(out, r, i, columns.open);
    out += ",,,";
    append_valve_fields(out, r, columns.valves);
  }
  out += ',';
  append_row_warning(out, r, i, columns.open);
  out += '\n';
}

// About the bytes of a row, for a buffer reserved once.
constexpr std::size_t kCsvRowBytes = 256;

}  // namespace

std::string circuit_csv_text(const CircuitResult& result) {
  std::string out;
  out.reserve(result.sections.size() * kCsvRowBytes);
  write_circuit_csv(result, [&](std::string_view piece) { out += piece; });
  return out;
}

void write_circuit_csv(const CircuitResult& result,
                       const std::function<void(std::string_view)>& write) {
  constexpr std::size_t kChunk = std::size_t{1} << 20;
  const CsvColumns columns = csv_columns(result);
  std::string out = csv_header(columns);
  out.reserve(kChunk + 4 * kCsvRowBytes);
  for (std::size_t i = 0; i < result.sections.size(); ++i) {
    append_csv_row(out, result, i, columns);
    if (out.size() >= kChunk) {
      write(out);
      out.clear();
    }
  }
  write(out);
}

#include "circuit/circuit_settings.h"

#include <array>

#include "air/air_properties.h"
#include "base/arithmetic.h"
#include "base/text_helpers.h"
#include "circuit/circuit_liquid.h"
#include "circuit/circuit_text.h"
#include "circuit/fixture_flow.h"
#include "circuit/pump_curve.h"
#include "report/input_checks.h"
#include "water/glycol_properties.h"

namespace {

// The roughness air ducts take when none is given, micron.
constexpr double kAirRoughness = 150.0;

bool water(const CircuitSettings& s) {
  return s.fluid == CircuitFluid::water;
}

// Whether the fluid's properties are positive and finite at the settings' temperature.
bool properties_positive(const CircuitSettings& s) {
  try {
    if (water(s)) {
      const LiquidProperties liquid = circuit_liquid(s);
      return liquid.viscosity > 0 && liquid.density > 0;
    }
    return air_viscosity(s.temperature) > 0 && air_density_at(s.temperature, s.altitude) > 0;
  } catch (const ArithmeticError&) {
    return false;
  }
}

// The fluid: acqua or aria (the table holds no other).
std::optional<std::string> read_fluid(std::string_view text, CircuitSettings& s) {
  if (text == "aria") s.fluid = CircuitFluid::air;
  return std::nullopt;
}

std::string write_fluid(const CircuitSettings& s) {
  return water(s) ? "acqua" : "aria";
}

std::string report_fluid(const CircuitSettings& s, const Catalogue&) {
  return water(s) ? "FLUIDO=ACQUA" : "FLUIDO=ARIA";
}

std::optional<std::string> check_temperature(const CircuitSettings& s, const Catalogue&) {
  if (!temperature_accepted(s.temperature))
    return "temperatura pari o inferiore allo zero assoluto (-273.15 C)";
  // A glycol's own settings are checked after: its freezing point only when they hold.
  if (water(s) && antifreeze_computable(s))
    if (const std::optional<double> freezing = liquid_freezing_point(s);
        freezing && s.temperature <= *freezing)
      return "il fluido gela a " + temperature_text(*freezing) + " C";
  if (!properties_positive(s))
    return "temperatura fuori dal campo in cui il fluido si puo calcolare";
  return std::nullopt;
}

// The series: for water the code of a series of pipes, for air the shape of the ducts
// (circolari or rettangolari: the table holds no other).
std::optional<std::string> read_series(std::string_view text, CircuitSettings& s) {
  if (!water(s)) {
    s.duct_shape = text == "rettangolari" ? DuctShape::rectangular : DuctShape::circular;
    return std::nullopt;
  }
  const std::optional<long long> code = parse_whole(text, 1, 1000000);
  if (!code) return "atteso il codice di una serie di tubi";
  s.series = static_cast<int>(*code);
  return std::nullopt;
}

std::string write_series(const CircuitSettings& s) {
  if (water(s)) return std::to_string(s.series);
  return s.duct_shape == DuctShape::circular ? "circolari" : "rettangolari";
}

std::optional<std::string> check_series(const CircuitSettings& s, const Catalogue& catalogue) {
  if (!water(s)) return std::nullopt;
  const int n = s.series;
  const bool known = n >= 1 && n < static_cast<int>(catalogue.series.size());
  const CatalogueSeries* series = known ? &catalogue.series[n] : nullptr;
  if (!series || series->first_pipe < 1 || series->last_pipe < series->first_pipe)
    return "serie " + std::to_string(n) + " senza tubi nell'archivio";
  return std::nullopt;
}

std::string report_series(const CircuitSettings& s, const Catalogue& catalogue) {
  if (!water(s))
    return s.duct_shape == DuctShape::rectangular ? "CANALI=RETTANGOLARI" : "CANALI=CIRCOLARI";
  const bool known = s.series >= 1 && s.series < static_cast<int>(catalogue.series.size());
  return "SERIE=" + format_int(s.series, 3) + " " +
         (known ? catalogue.series[s.series].name : std::string());
}

std::string report_roughness(const CircuitSettings& s, const Catalogue&) {
  constexpr const char* kLabel = "RUGOSITA ASSOLUTA [micron]=";
  if (s.roughness) return kLabel + format_fitted(*s.roughness, 10, 1);
  if (water(s)) return std::string(kLabel) + " quella della serie di ciascun tubo";
  return kLabel + format_fitted(kAirRoughness, 10, 1);
}

// The antifreeze: a glycol mixed with the water, or empty for none.
std::optional<std::string> read_antifreeze(std::string_view text, CircuitSettings& s) {
  if (text == "etilenico")
    s.antifreeze = Antifreeze::ethylene;
  else if (text == "propilenico")
    s.antifreeze = Antifreeze::propylene;
  else if (text.empty())
    s.antifreeze = Antifreeze::none;
  else
    return "atteso etilenico, propilenico o vuoto";
  return std::nullopt;
}

std::string write_antifreeze(const CircuitSettings& s) {
  switch (s.antifreeze) {
    case Antifreeze::ethylene:
      return "etilenico";
    case Antifreeze::propylene:
      return "propilenico";
    case Antifreeze::none:
      break;
  }
  return "";
}

constexpr const char* kWaterOnly = ": solo per i circuiti ad acqua";

std::optional<std::string> check_antifreeze(const CircuitSettings& s, const Catalogue&) {
  if (s.antifreeze == Antifreeze::none) return std::nullopt;
  if (!water(s)) return std::string("antigelo") + kWaterOnly;
  if (!s.concentration) return "antigelo senza concentrazione";
  return std::nullopt;
}

// How many fixtures run together: a word of the building type, or empty for not given.
std::optional<std::string> read_simultaneity(std::string_view text, CircuitSettings& s) {
  if (text.empty()) {
    s.simultaneity.reset();
    return std::nullopt;
  }
  s.simultaneity = simultaneity_of(text);
  if (!s.simultaneity)
    return "atteso residenziale, albergo, scuola, ufficio, ospedale, casa_di_cura o nessuna";
  return std::nullopt;
}

std::string write_simultaneity(const CircuitSettings& s) {
  return s.simultaneity ? simultaneity_word(*s.simultaneity) : "";
}

std::optional<std::string> check_simultaneity(const CircuitSettings& s, const Catalogue&) {
  if (s.simultaneity && !water(s)) return std::string("contemporaneita") + kWaterOnly;
  return std::nullopt;
}

std::optional<std::string> check_concentration(const CircuitSettings& s, const Catalogue&) {
  if (!s.concentration) return std::nullopt;
  if (!water(s)) return std::string("concentrazione") + kWaterOnly;
  if (s.antifreeze == Antifreeze::none) return "concentrazione senza antigelo";
  if (*s.concentration > kHighestGlycolFraction) return "concentrazione oltre il 60 %";
  return std::nullopt;
}

std::optional<std::string> check_min_temperature(const CircuitSettings& s, const Catalogue&) {
  if (!s.min_temperature) return std::nullopt;
  if (!water(s)) return std::string("temperatura_minima") + kWaterOnly;
  if (!temperature_accepted(*s.min_temperature))
    return "temperatura_minima pari o inferiore allo zero assoluto (-273.15 C)";
  return std::nullopt;
}

// An open circuit has no pump head: its margin is the pressure's, in the summary.
std::string report_margin(const CircuitSettings& s, const Catalogue&) {
  if (water(s) && s.available_pressure) return {};
  return "MARGINE PREVALENZA [%]=" + format_fitted(s.margin, 10, 1);
}

std::string report_min_pressure(const CircuitSettings& s, const Catalogue&) {
  if (!water(s) || !s.available_pressure) return {};
  return "PRESSIONE MINIMA AI TERMINALI [kPa]=" +
         format_fitted(s.min_pressure.value_or(kDefaultMinPressure), 10, 1);
}

std::optional<std::string> check_available_pressure(const CircuitSettings& s, const Catalogue&) {
  if (s.available_pressure && !water(s)) return std::string("pressione_disponibile") + kWaterOnly;
  return std::nullopt;
}

std::optional<std::string> check_min_pressure(const CircuitSettings& s, const Catalogue&) {
  if (s.min_pressure && !water(s)) return std::string("pressione_minima") + kWaterOnly;
  return std::nullopt;
}

// The most characters a curve's text holds.
constexpr int kCurveLength = 400;

// A curve of the pump (water) or of the fan (air): points the curve's rules accept, and
// given only for its fluid.
std::optional<std::string> check_curve(const std::string& text, bool for_water,
                                       const CircuitSettings& s) {
  if (text.empty()) return std::nullopt;
  const char* name = for_water ? "curva_pompa" : "curva_ventilatore";
  if (water(s) != for_water)
    return std::string(name) + ": " +
           (for_water ? "la curva della pompa e dei circuiti ad acqua (per l'aria "
                        "curva_ventilatore)"
                      : "la curva del ventilatore e dei circuiti ad aria (per l'acqua "
                        "curva_pompa)");
  std::vector<CurvePoint> points;
  if (std::optional<std::string> fault = read_curve(text, points))
    return std::string(name) + ": " + *fault;
  return std::nullopt;
}

std::optional<std::string> check_pump_curve(const CircuitSettings& s, const Catalogue&) {
  // An open circuit is fed at the pressure given: no pump head is computed to meet a curve.
  if (!s.pump_curve.empty() && s.available_pressure && water(s))
    return "curva_pompa: non in un circuito aperto (con pressione_disponibile)";
  return check_curve(s.pump_curve, true, s);
}

std::optional<std::string> check_fan_curve(const CircuitSettings& s, const Catalogue&) {
  return check_curve(s.fan_curve, false, s);
}

constexpr std::array<SettingRow, kSettingKeys> kSettings = {{
    {.key = SettingKey::fluid,
     .name = "fluido",
     .kind = SettingKind::choice,
     .read = read_fluid,
     .write = write_fluid,
     .report = {.when = ReportWhen::always, .line = report_fluid}},
    {.key = SettingKey::temperature,
     .name = "temperatura",
     .number = &CircuitSettings::temperature,
     .check = check_temperature,
     .report = {.label = "TEMPERATURA [C]=", .when = ReportWhen::always, .decimals = 1},
     .field = {.edit = "Edit1",
               .label = "Label1",
               .caption = "temperatura['C]",
               .left = 264,
               .top = 4,
               .label_width = 116,
               .edit_width = 64,
               .order = 1}},
    {.key = SettingKey::altitude,
     .name = "altitudine",
     .air_only = true,
     .number = &CircuitSettings::altitude,
     .report = {.label = "ALTITUDINE [m]=", .when = ReportWhen::air, .decimals = 0},
     .field = {.edit = "Edit2",
               .label = "Label2",
               .caption = "altitudine SLM[m]",
               .left = 8,
               .top = 134,
               .label_width = 116,
               .edit_width = 64,
               .order = 11}},
    {.key = SettingKey::series,
     .name = "serie",
     .kind = SettingKind::choice,
     .read = read_series,
     .write = write_series,
     .check = check_series,
     .report = {.when = ReportWhen::always, .line = report_series}},
    {.key = SettingKey::roughness,
     .name = "rugosita",
     .kind = SettingKind::optional_number,
     .optional = &CircuitSettings::roughness,
     .fault = "rugosita negativa",
     .report = {.when = ReportWhen::always, .line = report_roughness},
     .field = {.edit = "Edit3",
               .label = "Label3",
               .caption = "rugosita[micron]",
               .hint = "vuota: la rugosita della serie di ciascun tubo (acqua), 150 (aria)",
               .left = 264,
               .top = 32,
               .label_width = 116,
               .edit_width = 64,
               .order = 2}},
    {.key = SettingKey::max_loss,
     .name = "perdita_max",
     .number = &CircuitSettings::max_loss,
     .may_be_empty = true,
     .fault = "perdita_max negativa",
     // A duct is sized at around 1 Pa/m: for air two decimals.
     .report = {.label = "PERDITA MAX [Pa/m]=",
                .when = ReportWhen::always,
                .decimals = 1,
                .air_decimals = 2,
                .none_when_unset = true},
     .field = {.edit = "Edit4",
               .label = "Label4",
               .caption = "perdita max[Pa/m]",
               .hint = "vuota o 0: nessun limite",
               .left = 454,
               .top = 4,
               .label_width = 112,
               .edit_width = 64,
               .order = 6}},
    {.key = SettingKey::max_velocity,
     .name = "velocita_max",
     .number = &CircuitSettings::max_velocity,
     .may_be_empty = true,
     .fault = "velocita_max negativa",
     .report = {.label = "VELOCITA MAX [m/s]=",
                .when = ReportWhen::always,
                .decimals = 2,
                .none_when_unset = true},
     .field = {.edit = "Edit5",
               .label = "Label5",
               .caption = "velocita max[m/s]",
               .hint = "vuota o 0: nessun limite",
               .left = 454,
               .top = 32,
               .label_width = 112,
               .edit_width = 64,
               .order = 7}},
    {.key = SettingKey::max_height,
     .name = "altezza_max",
     .kind = SettingKind::optional_number,
     .air_only = true,
     .optional = &CircuitSettings::max_height,
     .lowest_accepted = false,
     .fault = "altezza_max deve essere positiva",
     .report = {.label = "ALTEZZA MAX (lato B) [mm]=",
                .when = ReportWhen::rectangular,
                .decimals = 0,
                .none_when_unset = true},
     .field = {.edit = "Edit7",
               .label = "Label7",
               .caption = "altezza max[mm]",
               .hint = "lato B massimo dei canali rettangolari; vuota: nessun limite",
               .left = 264,
               .top = 116,
               .label_width = 116,
               .edit_width = 64,
               .order = 5}},
    {.key = SettingKey::max_ratio,
     .name = "rapporto_max",
     .air_only = true,
     .number = &CircuitSettings::max_ratio,
     .lowest = 1.0,
     .fault = "rapporto_max minore di 1",
     .report =
         {.label = "RAPPORTO MAX TRA I LATI=", .when = ReportWhen::rectangular, .decimals = 2},
     .field = {.edit = "Edit8",
               .label = "Label8",
               .caption = "rapporto max",
               .hint = "rapporto massimo tra il lato maggiore e il minore",
               .left = 454,
               .top = 116,
               .label_width = 112,
               .edit_width = 64,
               .order = 10}},
    {.key = SettingKey::margin,
     .name = "margine",
     .number = &CircuitSettings::margin,
     .fault = "margine negativo",
     .report = {.when = ReportWhen::always, .line = report_margin},
     .field = {.edit = "Edit6",
               .label = "Label6",
               .caption = "margine[%]",
               .hint = "percentuale aggiunta alla perdita del circuito piu sfavorito per la "
                       "prevalenza",
               .left = 264,
               .top = 60,
               .label_width = 116,
               .edit_width = 64,
               .order = 3}},
    {.key = SettingKey::heat_drop,
     .name = "salto_termico",
     .version = 2,
     .kind = SettingKind::optional_number,
     .optional = &CircuitSettings::heat_drop,
     .lowest_accepted = false,
     .fault = "salto_termico deve essere positivo",
     .report = {.label = "SALTO TERMICO [K]=", .when = ReportWhen::set, .decimals = 1},
     .field = {.edit = "Edit9",
               .label = "Label11",
               .caption = "salto termico[K]",
               .hint = "K: differenza di temperatura con cui i terminali danno la loro potenza "
                       "(acqua: mandata - ritorno; aria: immissione - ambiente); serve ai "
                       "tratti dati per potenza",
               .left = 264,
               .top = 88,
               .label_width = 116,
               .edit_width = 64,
               .order = 4}},
    {.key = SettingKey::min_surplus,
     .name = "eccesso_min",
     .version = 2,
     .number = &CircuitSettings::min_surplus,
     .may_be_empty = true,
     .fault = "eccesso_min negativo",
     .report = {.label = "ECCESSO MIN [Pa]=", .when = ReportWhen::set, .decimals = 1},
     .field = {.edit = "Edit10",
               .label = "Label12",
               .caption = "eccesso min[Pa]",
               .hint = "Pa: un terminale con un eccesso minore non va tarato (KV: non serve); "
                       "vuota o 0: nessuno",
               .left = 454,
               .top = 60,
               .label_width = 112,
               .edit_width = 64,
               .order = 8}},
    {.key = SettingKey::min_size,
     .name = "misura_min",
     .version = 2,
     .number = &CircuitSettings::min_size,
     .may_be_empty = true,
     .fault = "misura_min negativa",
     .report = {.label = "MISURA MIN [mm]=", .when = ReportWhen::set, .decimals = 1},
     .field = {.edit = "Edit11",
               .label = "Label13",
               .caption = "misura min[mm]",
               .hint = "mm: diametro interno dei tubi, diametro o lato minore dei canali scelti "
                       "dal programma, almeno questo; vuota o 0: nessuna",
               .left = 454,
               .top = 88,
               .label_width = 112,
               .edit_width = 64,
               .order = 9}},
    // The title block: the report shows it at its head, not among the settings.
    {.key = SettingKey::project,
     .name = "progetto",
     .version = 2,
     .kind = SettingKind::text,
     .text = &CircuitSettings::project,
     .max_length = kTitleLength,
     .field = {.edit = "Edit12",
               .label = "Label14",
               .caption = "progetto",
               .hint = "nome del progetto, in testa alla relazione; al massimo 60 caratteri",
               .left = 8,
               .top = 216,
               .label_width = 60,
               .edit_width = 140,
               .order = 12}},
    {.key = SettingKey::job,
     .name = "commessa",
     .version = 2,
     .kind = SettingKind::text,
     .text = &CircuitSettings::job,
     .max_length = kTitleLength,
     .field = {.edit = "Edit13",
               .label = "Label15",
               .caption = "commessa",
               .hint = "numero di commessa, in testa alla relazione; al massimo 60 caratteri",
               .left = 218,
               .top = 216,
               .label_width = 66,
               .edit_width = 76,
               .order = 13}},
    {.key = SettingKey::author,
     .name = "autore",
     .version = 2,
     .kind = SettingKind::text,
     .text = &CircuitSettings::author,
     .max_length = kTitleLength,
     .field = {.edit = "Edit14",
               .label = "Label16",
               .caption = "autore",
               .hint = "autore del calcolo, in testa alla relazione; al massimo 60 caratteri",
               .left = 370,
               .top = 216,
               .label_width = 48,
               .edit_width = 84,
               .order = 14}},
    {.key = SettingKey::revision,
     .name = "revisione",
     .version = 2,
     .kind = SettingKind::text,
     .text = &CircuitSettings::revision,
     .max_length = kTitleLength,
     .report = {.label = "REVISIONE=", .when = ReportWhen::set},
     .field = {.edit = "Edit15",
               .label = "Label17",
               .caption = "revisione",
               .hint = "revisione del documento, nel cartiglio della relazione completa e tra "
                       "le impostazioni della relazione; al massimo 60 caratteri",
               .left = 512,
               .top = 216,
               .label_width = 62,
               .edit_width = 56,
               .order = 15}},
    // The antifreeze: the report shows it after the fluid, not in its place.
    {.key = SettingKey::antifreeze,
     .name = "antigelo",
     .version = 2,
     .kind = SettingKind::choice,
     .water_only = true,
     .read = read_antifreeze,
     .write = write_antifreeze,
     .check = check_antifreeze},
    {.key = SettingKey::concentration,
     .name = "concentrazione",
     .version = 2,
     .kind = SettingKind::optional_number,
     .water_only = true,
     .optional = &CircuitSettings::concentration,
     .lowest_accepted = false,
     .fault = "concentrazione deve essere positiva",
     .check = check_concentration,
     .field = {.edit = "Edit16",
               .label = "Label18",
               .caption = "concentraz.[%]",
               .hint = "% in massa del glicole, oltre 0 e al massimo 60",
               .left = 264,
               .top = 116,
               .label_width = 116,
               .edit_width = 64,
               .order = 16}},
    {.key = SettingKey::min_temperature,
     .name = "temperatura_minima",
     .version = 2,
     .kind = SettingKind::optional_number,
     .water_only = true,
     .optional = &CircuitSettings::min_temperature,
     .check = check_min_temperature,
     .field = {.edit = "Edit17",
               .label = "Label19",
               .caption = "temp. minima['C]",
               .hint = "la temperatura piu bassa che il fluido incontrera: avvisa se vi gela",
               .left = 454,
               .top = 116,
               .label_width = 112,
               .edit_width = 64,
               .order = 17}},
    {.key = SettingKey::max_valve_dp,
     .name = "dp_valvola_max",
     .version = 2,
     .water_only = true,
     .number = &CircuitSettings::max_valve_dp,
     .may_be_empty = true,
     .default_number = 20000.0,
     .fault = "dp_valvola_max negativa",
     .field = {.edit = "Edit18",
               .label = "Label20",
               .caption = "dp valvola max[Pa]",
               .hint = "Pa: oltre questa pressione differenziale la valvola di un terminale e "
                       "rumorosa; 0: nessun limite; vuota: 20000",
               .left = 264,
               .top = 143,
               .label_width = 116,
               .edit_width = 64,
               .order = 18}},
    {.key = SettingKey::pump_curve,
     .name = "curva_pompa",
     .version = 2,
     .kind = SettingKind::text,
     .water_only = true,
     .text = &CircuitSettings::pump_curve,
     .max_length = kCurveLength,
     .check = check_pump_curve,
     .field = {.edit = "Edit19",
               .label = "Label21",
               .caption = "curva pompa",
               .hint = "punti portata:prevalenza in mc/h e kPa separati da ; (almeno tre, "
                       "portate crescenti, prevalenze calanti); vuota: nessuna",
               .left = 454,
               .top = 143,
               .label_width = 80,
               .edit_width = 96,
               .order = 19}},
    {.key = SettingKey::fan_curve,
     .name = "curva_ventilatore",
     .version = 2,
     .kind = SettingKind::text,
     .air_only = true,
     .text = &CircuitSettings::fan_curve,
     .max_length = kCurveLength,
     .check = check_fan_curve,
     .field = {.edit = "Edit20",
               .label = "Label22",
               .caption = "curva ventil.",
               .hint = "punti portata:prevalenza in mc/h e Pa separati da ; (almeno tre, "
                       "portate crescenti, prevalenze calanti); vuota: nessuna",
               .left = 454,
               .top = 143,
               .label_width = 80,
               .edit_width = 96,
               .order = 20}},
    // The window gives it by a list of its own; the report shows it where fixtures are used.
    {.key = SettingKey::simultaneity,
     .name = "contemporaneita",
     .version = 2,
     .kind = SettingKind::choice,
     .water_only = true,
     .read = read_simultaneity,
     .write = write_simultaneity,
     .check = check_simultaneity},
    // An open circuit: the pressure at its source and the least at its terminals.
    {.key = SettingKey::available_pressure,
     .name = "pressione_disponibile",
     .version = 2,
     .kind = SettingKind::optional_number,
     .water_only = true,
     .optional = &CircuitSettings::available_pressure,
     .lowest_accepted = false,
     .fault = "pressione_disponibile deve essere positiva",
     .check = check_available_pressure,
     .field = {.edit = "Edit21",
               .label = "Label23",
               .caption = "pressione disp.[kPa]",
               .hint = "kPa: pressione alla fonte (la minima dell'acquedotto o quella del "
                       "gruppo di pressurizzazione); data, il circuito e aperto e si verifica "
                       "la pressione a ogni terminale; vuota: circuito chiuso",
               .left = 264,
               .top = 171,
               .label_width = 116,
               .edit_width = 64,
               .order = 21}},
    {.key = SettingKey::min_pressure,
     .name = "pressione_minima",
     .version = 2,
     .kind = SettingKind::optional_number,
     .water_only = true,
     .optional = &CircuitSettings::min_pressure,
     .fault = "pressione_minima negativa",
     .check = check_min_pressure,
     .report = {.when = ReportWhen::always, .line = report_min_pressure},
     .field = {.edit = "Edit22",
               .label = "Label24",
               .caption = "pressione min.[kPa]",
               .hint = "kPa: la minima pressione di flusso a un terminale di un circuito "
                       "aperto; vuota: 100",
               .left = 454,
               .top = 171,
               .label_width = 112,
               .edit_width = 64,
               .order = 22}},
}};

constexpr bool rows_in_key_order() {
  for (int k = 0; k < kSettingKeys; ++k)
    if (kSettings[static_cast<std::size_t>(k)].key != static_cast<SettingKey>(k)) return false;
  return true;
}
static_assert(rows_in_key_order(), "one row a setting, in the order of SettingKey");

}  // namespace

SettingTable circuit_settings() {
  return kSettings;
}

const SettingRow& setting_row(SettingKey key) {
  return kSettings[static_cast<std::size_t>(key)];
}

const char* setting_name(SettingKey key) {
  return setting_row(key).name;
}

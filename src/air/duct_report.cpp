#include "air/duct_report.h"

#include "air/air_limits.h"
#include "air/duct_flow.h"
#include "base/arithmetic.h"
#include "base/text_helpers.h"

std::string duct_report_title(const DuctArchive& archive, std::int32_t code) {
  return "TUBAZIONE selezionata =" + duct_label(archive, code);
}

namespace {

// regain (criterion 3) and deviation of the duct against the design criterion.
void compare_with_design(DuctCase& c, const AirState& air) {
  switch (c.criterion) {
    case DuctCriterion::allowable_loss:
      c.deviation = checked_div((c.total_loss - c.design_value * c.length) * 100.0, c.total_loss);
      break;
    case DuctCriterion::allowable_velocity:
      c.deviation = checked_div((c.velocity - c.design_value) * 100.0, c.velocity);
      break;
    case DuctCriterion::static_regain:
    default:
      c.regain = checked((c.previous_velocity * c.previous_velocity - c.velocity * c.velocity) *
                         (air.density * 0.5));
      c.deviation = checked_div((c.regain - c.total_loss) * 100.0, c.total_loss);
      break;
  }
}

void add_design_lines(Report& report, const DuctCase& c) {
  switch (c.criterion) {
    case DuctCriterion::allowable_loss:
      add_report_line(report,
                      "PERDITA assegnata(in pascal/metro)=" + format_fixed(c.design_value, 10, 3) +
                          " totale=" + format_fixed(c.design_value * c.length, 10, 3));
      break;
    case DuctCriterion::allowable_velocity:
      add_report_line(report, "velocita assegnata[m/s]=" + format_fixed(c.design_value, 10, 3));
      break;
    case DuctCriterion::static_regain:
    default:
      add_report_line(report,
                      "Progetto a recupero di statica recupero di pressione statica(guadagno)=" +
                          format_fixed(c.regain, 10, 3));
      add_report_line(report,
                      "velocita ramo precedente=" + format_fixed(c.previous_velocity, 10, 3));
      break;
  }
}

}  // namespace

std::optional<DuctVerification> duct_verification_report(const DuctArchive& archive,
                                                         const AirState& given_air,
                                                         const DuctCase& given_case,
                                                         const FoundDucts& found) {
  if (given_case.selected_duct == 0) return std::nullopt;
  DuctVerification out{Report{}, given_case, given_air};
  Report& report = out.report;
  DuctCase& c = out.duct_case;
  const auto add = [&report](std::string_view text) { add_report_line(report, text); };
  const std::int32_t code = c.selected_duct;
  const DuctLosses losses = duct_losses(archive, given_air, code, c.flow, c.length, c.k_factor);
  out.air = air_after(given_air, losses.flow);
  const AirState& air = out.air;
  c.distributed_loss = losses.distributed;
  c.concentrated_loss = losses.concentrated;
  c.total_loss = losses.total;
  c.velocity = losses.flow.velocity;
  const TDuctRecord& duct = archive.duct(code);
  if (!c.verify_mode) compare_with_design(c, air);

  for (const std::string& line : air_range_warnings(air.temperature, air.altitude)) add(line);
  add(duct_report_title(archive, code));
  add("DIAMETRO INTERNO O DIAMETRO EQUIVALENTE:[mm] " +
      format_fixed(equivalent_diameter(archive, code), 10, 1));
  add("RUGOSITA ASSOLUTA[micron]=" + c.roughness_text);
  add("proprieta aria");
  add("ALTITUDINE [M]   " + format_fixed(air.altitude, 10, 0) + "  " + "TEMPERATURA ARIA [C]   " +
      format_fixed(air.temperature, 10, 1));
  add("MASSA VOLUMICA [kg/mc] " + format_fixed(air.density, 10, 3) + "  " +
      "      VISCOSITA  [CST] " + format_fixed(air.kinematic_viscosity * 1000000.0, 10, 4));
  add("DATI ASSEGNATI");
  add("PORTATA         [mc/h] " + format_fixed(c.flow, 10, 1));
  add("lunghezza canale   [m] " + format_fixed(c.length, 10, 1));
  add("k(perdite concentrate) " + format_fixed(c.k_factor, 10, 2));
  add("DATI CALCOLATI");
  add("RUGOSITA  RELATIVA=" + format_fixed(air.relative_roughness, 10, 4));
  add("coefficiente di attrito=" + format_fixed(air.friction_factor, 10, 4) +
      "   NUMERO DI  REYNOLDS=" + format_fixed(air.reynolds, 10, 0));
  add("VELOCITA         [m/s] " + format_fixed(c.velocity, 10, 3));
  // The velocity above is the one in the equivalent circular duct, from which the
  // losses are computed; the air in a rectangular duct moves at Q / (A x B). Its figure
  // ends in the same column.
  if (duct.side_b > 0)
    add("VELOCITA MEDIA REALE [m/s] " +
        format_fixed(rectangle_velocity(duct.side_a, duct.side_b, c.flow), 6, 3));
  if (!c.verify_mode) add_design_lines(report, c);
  add("PERDITA DI CARICO TOTALE IN MM H2O=" + format_fixed(c.total_loss / 9.81, 10, 2));
  add("PERDITA DI CARICO TOTALE IN PASCAL=" + format_fixed(c.total_loss, 10, 3));
  add("PERDITA DI CARICO distribuita IN PASCAL=" + format_fixed(c.distributed_loss, 10, 3));
  add("PERDITA DI CARICO concentrata IN PASCAL=" + format_fixed(c.concentrated_loss, 10, 3));
  if (!c.verify_mode) {
    add("Scostamento % fra i valori calcolati e quelli di progetto=" +
        format_fixed(c.deviation, 10, 1));
    add("");
    add(search_header(c.criterion));
    append_matches_to_report(report, found);
  }
  report.caption = duct_report_title(archive, code);
  return out;
}

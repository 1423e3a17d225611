#include "air/duct_report.h"

#include "air/air_limits.h"
#include "air/air_properties.h"
#include "air/duct_archive.h"
#include "air/duct_case.h"
#include "air/duct_flow.h"
#include "air/duct_search.h"
#include "base/arithmetic.h"
#include "base/text_helpers.h"
#include "report/report_buffer.h"

std::string duct_report_title(std::int32_t code) {
  return "TUBAZIONE selezionata =" + duct_label(code);
}

namespace {

// regain (criterion 3) and deviation of the duct against the design criterion.
void compare_with_design() {
  DuctCase& c = duct_case;
  switch (c.criterion) {
    case 1:
      c.deviation = checked_div((c.total_loss - c.design_value * c.length) * 100.0, c.total_loss);
      break;
    case 2:
      c.deviation = checked_div((c.velocity - c.design_value) * 100.0, c.velocity);
      break;
    default:
      c.regain = checked((c.previous_velocity * c.previous_velocity - c.velocity * c.velocity) *
                         (air_state.density * 0.5));
      c.deviation = checked_div((c.regain - c.total_loss) * 100.0, c.total_loss);
      break;
  }
}

void add_design_lines() {
  const DuctCase& c = duct_case;
  switch (c.criterion) {
    case 1:
      report_add_line("PERDITA assegnata(in pascal/metro)=" + format_fixed(c.design_value, 10, 3) +
                      " totale=" + format_fixed(c.design_value * c.length, 10, 3));
      break;
    case 2:
      report_add_line("velocita assegnata[m/s]=" + format_fixed(c.design_value, 10, 3));
      break;
    default:
      report_add_line("Progetto a recupero di statica recupero di pressione statica(guadagno)=" +
                      format_fixed(c.regain, 10, 3));
      report_add_line("velocita ramo precedente=" + format_fixed(c.previous_velocity, 10, 3));
      break;
  }
}

}  // namespace

bool duct_report_lines() {
  DuctCase& c = duct_case;
  if (c.selected_duct == 0) return false;
  report_clear();
  const std::int32_t code = c.selected_duct;
  DuctLosses losses = duct_losses(code, c.flow, c.length, c.k_factor);
  c.distributed_loss = losses.distributed;
  c.concentrated_loss = losses.concentrated;
  c.total_loss = losses.total;
  c.velocity = duct_velocity(code, c.flow);
  const TDuctRecord duct = current_duct;  // the record duct_velocity selected
  if (!c.verify_mode) compare_with_design();

  for (const std::string& line : air_range_warnings(air_state.temperature, air_state.altitude))
    report_add_line(line);
  report_add_line(duct_report_title(code));
  report_add_line("DIAMETRO INTERNO O DIAMETRO EQUIVALENTE:[mm] " +
                  format_fixed(equivalent_diameter(code), 10, 1));
  report_add_line("RUGOSITA ASSOLUTA[micron]=" + c.roughness_text);
  report_add_line("proprieta aria");
  report_add_line("ALTITUDINE [M]   " + format_fixed(air_state.altitude, 10, 0) + "  " +
                  "TEMPERATURA ARIA [C]   " + format_fixed(air_state.temperature, 10, 1));
  report_add_line("MASSA VOLUMICA [kg/mc] " + format_fixed(air_state.density, 10, 3) + "  " +
                  "      VISCOSITA  [CST] " +
                  format_fixed(air_state.kinematic_viscosity * 1000000.0, 10, 4));
  report_add_line("DATI ASSEGNATI");
  report_add_line("PORTATA         [mc/h] " + format_fixed(c.flow, 10, 1));
  report_add_line("lunghezza canale   [m] " + format_fixed(c.length, 10, 1));
  report_add_line("k(perdite concentrate) " + format_fixed(c.k_factor, 10, 2));
  report_add_line("DATI CALCOLATI");
  report_add_line("RUGOSITA  RELATIVA=" + format_fixed(air_state.relative_roughness, 10, 4));
  report_add_line("coefficiente di attrito=" + format_fixed(air_state.friction_factor, 10, 4) +
                  "   NUMERO DI  REYNOLDS=" + format_fixed(air_state.reynolds, 10, 0));
  report_add_line("VELOCITA         [m/s] " + format_fixed(c.velocity, 10, 3));
  // The velocity above is the one in the equivalent circular duct, from which the
  // losses are computed; the air in a rectangular duct moves at Q / (A x B). Its figure
  // ends in the same column.
  if (duct.side_b > 0)
    report_add_line("VELOCITA MEDIA REALE [m/s] " +
                    format_fixed(rectangle_velocity(duct.side_a, duct.side_b, c.flow), 6, 3));
  if (!c.verify_mode) add_design_lines();
  report_add_line("PERDITA DI CARICO TOTALE IN MM H2O=" + format_fixed(c.total_loss / 9.81, 10, 2));
  report_add_line("PERDITA DI CARICO TOTALE IN PASCAL=" + format_fixed(c.total_loss, 10, 3));
  report_add_line("PERDITA DI CARICO distribuita IN PASCAL=" +
                  format_fixed(c.distributed_loss, 10, 3));
  report_add_line("PERDITA DI CARICO concentrata IN PASCAL=" +
                  format_fixed(c.concentrated_loss, 10, 3));
  if (!c.verify_mode) {
    report_add_line("Scostamento % fra i valori calcolati e quelli di progetto=" +
                    format_fixed(c.deviation, 10, 1));
    report_add_line("");
    report_add_line(search_header(c.criterion));
    append_matches_to_report();
  }
  return true;
}

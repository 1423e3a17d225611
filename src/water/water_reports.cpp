#include "water/water_reports.h"

#include <vector>

#include "base/arithmetic.h"
#include "base/text_helpers.h"
#include "report/report_buffer.h"
#include "water/pipe_archive.h"
#include "water/water_hydraulics.h"

namespace {

constexpr int kFieldWidth = 10;
constexpr int kSeriesLineWidth = 46;

const TSeriesRecord& series_of(int code) {
  static const TSeriesRecord empty{};
  if (code < 0 || code >= SERIES_TABLE_SIZE) return empty;
  return series_table[static_cast<std::size_t>(code)];
}

std::string field(double value, int decimals) {
  return format_fixed(value, kFieldWidth, decimals);
}

void replace_report(const std::vector<std::string>& lines) {
  report_clear();
  for (const auto& line : lines) report_add_line(line);
}

}  // namespace

TPipeLosses pipe_losses(std::int32_t code, const TWaterInputs& in) {
  TPipeLosses r;
  r.distributed = checked(loss_per_metre(code, in.water_flow) * in.pipe_length);
  r.velocity = pipe_velocity(code, in.water_flow);
  r.concentrated = checked(r.velocity * r.velocity *
                           checked(0.5 * in.loss_coefficient * hydraulic_state.density));
  r.total = checked(r.distributed + r.concentrated);
  return r;
}

std::string write_verification_report(std::int32_t code, const TWaterInputs& in) {
  const TPipeLosses loss = pipe_losses(code, in);
  select_pipe(code);
  const THydraulicState& h = hydraulic_state;
  std::vector<std::string> lines = {
      "TUBAZIONE=" + pipe_name_text(code),
      cut_text("SERIE=" + series_of(current_pipe.series).name(), kSeriesLineWidth),
      "DIAMETRO INTERNO:[MM] " + field(current_pipe.inner_diameter, 2),
      "ACQUA VISCOSITA        [CST] " + field(h.viscosity, 4),
      "MASSA VOLUMICA [KG/MC] " + field(h.density, 1),
      "TEMPERATURA ACQUA[C] " + field(h.temperature, 1),
      "PORTATA [mc/h] " + field(in.water_flow, 1),
      "lunghezza tubazione(m)=" + field(in.pipe_length, 2),
      "k(perdite concentrate =" + field(in.loss_coefficient, 1),
      "VELOCITA[m/s]=" + field(loss.velocity, 3),
      "Lamda=" + field(h.friction_factor, 4),
      "NUMERO DI  REYNOLDS=" + field(h.reynolds, 0),
      "RUGOSITA ASSOLUTA=" + in.roughness_text,
      "RUGOSITA  RELATIVA=" + field(h.relative_roughness, 4),
      "PERDITA DI CARICO TOTALE IN MT H2O=" + field(loss.total / 9810.0, 3),
      "PERDITA DI CARICO TOTALE IN MM H2O=" + field(loss.total / 9.81, 1),
      "PERDITA DI CARICO TOTALE IN PASCAL=" + field(loss.total, 1),
      "PERDITA DI CARICO distribuita IN PASCAL=" + field(loss.distributed, 1),
      "PERDITA DI CARICO concentrata IN PASCAL=" + field(loss.concentrated, 1),
  };
  replace_report(lines);
  return report_buffer[1];
}

const char* design_message(TDesignResult result) {
  switch (result) {
    case TDesignResult::series_below_one:
      return "serie<1!";
    case TDesignResult::limits_not_found:
      return "limiti non trovati!";
    case TDesignResult::no_pipe:
      return "nessuna tubazione secondo i criteri assegnati!";
    case TDesignResult::reported:
    case TDesignResult::no_report:
      break;
  }
  return "";
}

TDesignOutcome run_design_search(const TWaterInputs& in) {
  TDesignOutcome out;
  if (in.chosen_series < 1) {
    out.result = TDesignResult::series_below_one;
    return out;
  }
  const TSeriesRecord& series = series_of(in.chosen_series);
  const int first = series.first_pipe;
  const int last = series.last_pipe;
  if (first < 1 || last < 1) {
    out.result = TDesignResult::limits_not_found;
    return out;
  }
  report_clear();
  std::int32_t found = 0;
  if (in.design_criterion == 1) {
    const double allowed = checked(in.allowable_value * in.pipe_length);
    for (int code = first; code <= last; ++code) {
      if (allowed >= pipe_losses(code, in).total) {
        found = code;
        break;
      }
    }
  } else if (in.design_criterion == 2) {
    for (int code = first; code <= last; ++code) {
      if (pipe_velocity(code, in.water_flow) <= in.allowable_value) {
        found = code;
        break;
      }
    }
  }
  if (found == 0) {
    out.result = TDesignResult::no_pipe;
    return out;
  }
  out.found = found;
  select_pipe(found);
  const TPipeLosses loss = pipe_losses(found, in);
  report_clear();
  if (current_pipe.series == 0) {
    out.result = TDesignResult::no_report;
    return out;
  }
  const THydraulicState& h = hydraulic_state;
  const char* criterion_label =
      in.design_criterion == 1 ? "PERDITA assegnata(in pascal/metro)=" : "velocita assegnata[m/s]=";
  std::vector<std::string> lines = {
      "TUBAZIONE selezionata =" + pipe_name_text(found),
      cut_text("SERIE=" + series_of(current_pipe.series).name(), kSeriesLineWidth),
      "DIAMETRO INTERNO:[mm] " + field(current_pipe.inner_diameter, 2),
      "TEMPERATURA ACQUA[C] " + field(h.temperature, 1),
      "ACQUA VISCOSITA        [CST] " + field(h.viscosity, 4),
      "MASSA VOLUMICA [kg/mc] " + field(h.density, 1),
      "PORTATA [mc/h] " + field(in.water_flow, 1),
      "VELOCITA[m/s]=" + field(loss.velocity, 3),
      "lunghezza tubazione[m]=" + field(in.pipe_length, 1),
      "k(perdite concentrate) =" + field(in.loss_coefficient, 1),
      "Lamda=" + field(h.friction_factor, 4),
      "NUMERO DI  REYNOLDS=" + field(h.reynolds, 0),
      "RUGOSITA ASSOLUTA[micron]=" + in.roughness_text,
      "RUGOSITA  RELATIVA=" + field(h.relative_roughness, 4),
      criterion_label + field(in.allowable_value, 1),
      "PERDITA DI CARICO TOTALE IN MT H2O=" + field(loss.total / 9810.0, 3),
      "PERDITA DI CARICO TOTALE IN MM H2O=" + field(loss.total / 9.81, 1),
      "PERDITA DI CARICO TOTALE IN PASCAL=" + field(loss.total, 1),
      "PERDITA DI CARICO distribuita IN PASCAL=" + field(loss.distributed, 1),
      "PERDITA DI CARICO concentrata IN PASCAL=" + field(loss.concentrated, 1),
  };
  replace_report(lines);
  out.result = TDesignResult::reported;
  out.caption = report_buffer[1];
  return out;
}

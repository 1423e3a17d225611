/*
 * Computes a pipe's distributed, concentrated and total pressure losses and lays them out as the
 * fixed lines of the verification and design reports. pipe_losses is the core. verification_report
 * calls it once. run_design_search calls it for each candidate under the loss criterion, then
 * again for the pipe found. The HydraulicState is passed along from call to call, so the friction
 * factor left by one candidate is the one the next starts from. The final state goes back to the
 * caller with the report.
 */
#include "water/water_reports.h"

#include <vector>

#include "base/arithmetic.h"
#include "base/text_helpers.h"

namespace {

// Width of each numeric field in both reports; kSeriesLineWidth cuts the series name line.
constexpr int kFieldWidth = 10;
constexpr int kSeriesLineWidth = 46;

std::string field(double value, int decimals) {
  return format_fixed(value, kFieldWidth, decimals);
}

}  // namespace

PipeLosses pipe_losses(const PipeChoice& choice, const WaterInputs& in,
                       const HydraulicState& water) {
  PipeLosses r;
  r.state = water;
  double loss_per_metre = 0.0;
  // Only a chosen pipe (code 1 or more) gets a distributed loss and a new state. Otherwise the
  // distributed loss stays 0, but the velocity and the concentrated loss are still computed from
  // choice.pipe.
  if (choice.code >= 1) {
    const PipeFlowResult flow = pipe_flow(choice.pipe, in.water_flow, water);
    loss_per_metre = flow.loss_per_metre;
    r.state = flow.state;
  }
  r.distributed = checked(loss_per_metre * in.pipe_length);
  r.velocity = pipe_velocity(choice.pipe, in.water_flow);
  // The concentrated loss k*rho*v^2/2 uses the density of the state after the flow, which
  // pipe_flow leaves as it found it.
  r.concentrated =
      checked(r.velocity * r.velocity * checked(0.5 * in.loss_coefficient * r.state.density));
  r.total = checked(r.distributed + r.concentrated);
  return r;
}

PipeVerification verification_report(const PipeArchive& archive, const PipeChoice& choice,
                                     const WaterInputs& in, const HydraulicState& water) {
  const PipeLosses loss = pipe_losses(choice, in, water);
  const TPipeRecord& pipe = choice.pipe;
  const HydraulicState& h = loss.state;
  // Nineteen lines in fixed order. Totals in Pa are divided by 9810 and 9.81 for metres and
  // millimetres of water, so 981 Pa reads 0.100 m and 100.0 mm.
  std::vector<std::string> lines = {
      "TUBAZIONE=" + pipe_name_text(pipe),
      cut_text("SERIE=" + archive.series_of(pipe.series).name(), kSeriesLineWidth),
      "DIAMETRO INTERNO:[MM] " + field(pipe.inner_diameter, 2),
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
  // The state after the flow is returned so the window can keep its friction factor for the next
  // calculation.
  return {report_of(lines), h};
}

// reported, no_report and any value outside the enum fall through to the empty string.
const char* design_message(DesignResult result) {
  switch (result) {
    case DesignResult::series_below_one:
      return "serie<1!";
    case DesignResult::limits_not_found:
      return "limiti non trovati!";
    case DesignResult::no_pipe:
      return "nessuna tubazione secondo i criteri assegnati!";
    case DesignResult::reported:
    case DesignResult::no_report:
      break;
  }
  return "";
}

DesignOutcome run_design_search(const PipeArchive& archive, const WaterInputs& in,
                                const HydraulicState& water) {
  DesignOutcome out;
  out.state = water;
  // Series codes start at 1; 0 means none was chosen.
  if (in.chosen_series < 1) {
    out.result = DesignResult::series_below_one;
    return out;
  }
  const TSeriesRecord& series = archive.series_of(in.chosen_series);
  const int first = series.first_pipe;
  const int last = series.last_pipe;
  // A series whose first or last pipe code is below 1 has no usable range, so nothing is tried.
  if (first < 1 || last < 1) {
    out.result = DesignResult::limits_not_found;
    return out;
  }
  // Stays 0 when no code in first..last passes, and also when design_criterion is none, since
  // neither loop then runs.
  std::int32_t found = 0;
  if (in.design_criterion == PipeCriterion::allowable_loss) {
    // The allowed value is per metre and is compared with the total over the length: 1.2 Pa/m over
    // 10 m allows 12 Pa.
    const double allowed = checked(in.allowable_value * in.pipe_length);
    for (int code = first; code <= last; ++code) {
      // Codes are tried upward and each candidate's state feeds the next, so the first code that
      // fits is taken and later codes are never computed.
      const PipeLosses candidate = pipe_losses(choose_pipe(archive, code), in, out.state);
      out.state = candidate.state;
      if (allowed >= candidate.total) {
        found = code;
        break;
      }
    }
  } else if (in.design_criterion == PipeCriterion::allowable_velocity) {
    for (int code = first; code <= last; ++code) {
      // The velocity criterion needs no losses, so out.state is not touched in this loop.
      if (pipe_velocity(archive.pipe(code), in.water_flow) <= in.allowable_value) {
        found = code;
        break;
      }
    }
  }
  if (found == 0) {
    out.result = DesignResult::no_pipe;
    return out;
  }
  out.found = found;
  const PipeChoice chosen = choose_pipe(archive, found);
  const TPipeRecord& pipe = chosen.pipe;
  // The found pipe is computed again, from the state the loop left, for the report's figures.
  const PipeLosses loss = pipe_losses(chosen, in, out.state);
  out.state = loss.state;
  // A found pipe without series returns its code and state but no report.
  if (pipe.series == 0) {
    out.result = DesignResult::no_report;
    return out;
  }
  const HydraulicState& h = out.state;
  // The velocity label serves only allowable_velocity here; with criterion none, found stays 0 and
  // this point is never reached.
  const char* criterion_label = in.design_criterion == PipeCriterion::allowable_loss
                                    ? "PERDITA assegnata(in pascal/metro)="
                                    : "velocita assegnata[m/s]=";
  std::vector<std::string> lines = {
      "TUBAZIONE selezionata =" + pipe_name_text(pipe),
      cut_text("SERIE=" + archive.series_of(pipe.series).name(), kSeriesLineWidth),
      "DIAMETRO INTERNO:[mm] " + field(pipe.inner_diameter, 2),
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
  out.result = DesignResult::reported;
  out.report = report_of(lines);
  return out;
}

#include "air/duct_flow.h"

#include "base/arithmetic.h"
#include "base/text_helpers.h"
#include "water/colebrook.h"

double duct_velocity(const DuctArchive& archive, std::int32_t code, double flow) {
  if (code < 1)
    throw DuctError("calcolo velocita :codice <1! nel ramo:" + format_int(branch_number, 3));
  const TDuctRecord& d = archive.duct(code);
  if (d.side_a == 0) throw DuctError("velocita:diametro=0!");
  return circle_velocity(equivalent_diameter_of(d.side_a, d.side_b), flow);
}

double circle_velocity(double equivalent_diameter, double flow) {
  const double de = equivalent_diameter;
  // 353.677 = 4e6 / (3600 pi): m3/h over a circle of diameter De mm, in m/s.
  return checked(checked_div(353.677 * flow, de * de));
}

double rectangle_velocity(double side_a, double side_b, double flow) {
  // m3/h over A x B mm2: Q / 3600 / (A B / 1e6) = Q / (A B 0.0036).
  return checked(checked_div(flow, side_a * side_b * 0.0036));
}

double duct_friction_factor(const AirState& air) {
  return darcy_friction_factor(air.reynolds, air.relative_roughness, air.friction_factor);
}

DuctFlow duct_flow_in(const DuctArchive& archive, const AirState& air, std::int32_t code,
                      double flow) {
  if (code < 1)
    throw DuctError("errore nel calcolo:codice <1! nel ramo" + format_int(branch_number, 3));
  const TDuctRecord& d = archive.duct(code);
  // A duct of diameter 0 is refused, as duct_velocity refuses it, before anything divides
  // by it. The flow's velocity is then duct_velocity's, to the bit.
  if (d.side_a == 0) throw DuctError("velocita:diametro=0!");
  return duct_flow(equivalent_diameter_of(d.side_a, d.side_b), flow, air.kinematic_viscosity,
                   air.density, air.roughness, air.friction_factor);
}

AirState air_after(AirState air, const DuctFlow& f) {
  air.relative_roughness = f.relative_roughness;
  air.reynolds = f.reynolds;
  air.friction_factor = f.friction_factor;
  return air;
}

DuctFlow duct_flow(double equivalent_diameter, double flow, double kinematic_viscosity,
                   double density, double roughness, double previous_friction) {
  const double de = equivalent_diameter;
  DuctFlow f;
  f.velocity = circle_velocity(de, flow);
  f.relative_roughness = checked_div(roughness, de * 1000.0);
  f.reynolds = checked_div(f.velocity * de, kinematic_viscosity * 1000.0);
  f.friction_factor = darcy_friction_factor(f.reynolds, f.relative_roughness, previous_friction);
  const double v = f.velocity;
  f.loss_per_metre = checked(v * v * 500.0 * density * f.friction_factor / de);
  return f;
}

DuctLosses duct_losses(const DuctArchive& archive, const AirState& air, std::int32_t code,
                       double flow, double length, double k) {
  DuctLosses losses;
  losses.flow = duct_flow_in(archive, air, code, flow);
  losses.distributed = checked(losses.flow.loss_per_metre * length);
  const double v = losses.flow.velocity;
  losses.concentrated = checked(v * v * (air.density * 0.5) * k);
  losses.total = checked(losses.distributed + losses.concentrated);
  return losses;
}

#include "air/duct_flow.h"

#include "air/air_properties.h"
#include "air/duct_archive.h"
#include "report/arithmetic.h"
#include "report/text_helpers.h"
#include "water/colebrook.h"

std::int32_t branch_number = 0;

double duct_velocity(std::int32_t code, double flow) {
  if (code < 1)
    throw DuctError("calcolo velocita :codice <1! nel ramo:" + format_int(branch_number, 3));
  select_duct(code);
  if (current_duct.side_a == 0) throw DuctError("velocita:diametro=0!");
  double de = equivalent_diameter(code);
  // 353.677 = 4e6 / (3600 pi): m3/h over a circle of diameter De mm, in m/s.
  return checked(checked_div(353.677 * flow, de * de));
}

void duct_friction_factor() {
  air_state.friction_factor = darcy_friction_factor(
      air_state.reynolds, air_state.relative_roughness, air_state.friction_factor);
}

double duct_loss_per_metre(std::int32_t code, double flow) {
  if (code < 1)
    throw DuctError("errore nel calcolo:codice <1! nel ramo" + format_int(branch_number, 3));
  select_duct(code);
  double de = equivalent_diameter(code);
  // The velocity first: it refuses a duct of diameter 0 before anything divides by it.
  double v = duct_velocity(code, flow);
  air_state.relative_roughness = checked_div(air_state.roughness, de * 1000.0);
  air_state.reynolds = checked_div(v * de, air_state.kinematic_viscosity * 1000.0);
  duct_friction_factor();
  return checked(v * v * 500.0 * air_state.density * air_state.friction_factor / de);
}

DuctLosses duct_losses(std::int32_t code, double flow, double length, double k) {
  DuctLosses losses;
  losses.distributed = checked(duct_loss_per_metre(code, flow) * length);
  double v = duct_velocity(code, flow);
  losses.concentrated = checked(v * v * (air_state.density * 0.5) * k);
  losses.total = checked(losses.distributed + losses.concentrated);
  return losses;
}

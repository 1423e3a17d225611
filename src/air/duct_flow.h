// The air-flow formulas of a duct of the archive: velocity, Darcy friction factor,
// distributed loss per metre and the split of a run's loss. They read the duct from
// the archive and the air properties from air_state, and leave the relative
// roughness, Reynolds number and friction factor of the last duct in air_state.
#pragma once

#include <cstdint>
#include <stdexcept>

// Number shown at the end of the two code error messages; 0 for the whole run.
extern std::int32_t branch_number;

// A duct request that cannot be computed (a code below 1, a duct of diameter 0).
// It carries the message the user sees; the action that raised it is abandoned.
class DuctError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Velocity in m/s of `flow` m3/h in the equivalent circular duct of duct `code`.
// Raises DuctError for a code below 1 or a duct whose side_a is 0.
double duct_velocity(std::int32_t code, double flow);
// air_state.friction_factor from air_state.reynolds and air_state.relative_roughness:
// 64/Re up to Re 2100, Colebrook above; kept as it was for Re <= 0.
void duct_friction_factor();
// Distributed loss in Pa/m; updates relative roughness, Reynolds number and friction
// factor in air_state. Raises DuctError for a code below 1.
double duct_loss_per_metre(std::int32_t code, double flow);

struct DuctLosses {
  double distributed = 0;   // Pa
  double concentrated = 0;  // Pa
  double total = 0;         // Pa
};
DuctLosses duct_losses(std::int32_t code, double flow, double length, double k);

// The air-flow formulas of a duct of the archive: velocity, Darcy friction factor,
// distributed loss per metre and the split of a run's loss. They take the archive and
// the air as values and return their figures.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "air/air_properties.h"
#include "air/duct_archive.h"

// Number shown at the end of the two code error messages; 0 for the whole run.
inline constexpr std::int32_t branch_number = 0;

// A duct request that cannot be computed (a code below 1, a duct of diameter 0).
// It carries the message the user sees; the action that raised it is abandoned.
class DuctError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Velocity in m/s of `flow` m3/h in the equivalent circular duct of duct `code`.
// Raises DuctError for a code below 1 or a duct whose side_a is 0.
double duct_velocity(const DuctArchive& archive, std::int32_t code, double flow);
// The Darcy friction factor from air.reynolds and air.relative_roughness: 64/Re up to
// Re 2100, Colebrook above; air.friction_factor for Re <= 0.
double duct_friction_factor(const AirState& air);

// The core of the formulas, on a duct's dimensions rather than its code (the circuits
// compute through it as well).

// Velocity (m/s) of `flow` m3/h in a circle of diameter De mm: 353.677 Q / De^2.
double circle_velocity(double equivalent_diameter, double flow);
// The real mean velocity (m/s) of `flow` m3/h in a rectangle of sides A x B mm:
// Q / (A x B), not the velocity in the equivalent circular duct.
double rectangle_velocity(double side_a, double side_b, double flow);

// Air flow in a duct of equivalent diameter De.
struct DuctFlow {
  double velocity = 0;  // m/s, in the equivalent circular duct
  double relative_roughness = 0;
  double reynolds = 0;
  double friction_factor = 0;  // Darcy
  double loss_per_metre = 0;   // Pa/m
};
// Flow in a duct of equivalent diameter De mm (not 0), air of kinematic viscosity
// m2/s and density kg/m3, roughness in micron; `previous_friction` is kept when the
// Reynolds number is not positive. Faults raise ArithmeticError.
DuctFlow duct_flow(double equivalent_diameter, double flow, double kinematic_viscosity,
                   double density, double roughness, double previous_friction);

// The flow of `flow` m3/h in duct `code` of the archive with `air` (its properties, its
// roughness; its friction factor is kept when the Reynolds number is not positive).
// Raises DuctError for a code below 1 or a duct of diameter 0.
DuctFlow duct_flow_in(const DuctArchive& archive, const AirState& air, std::int32_t code,
                      double flow);
// `air` with the relative roughness, Reynolds number and friction factor of `f`.
AirState air_after(AirState air, const DuctFlow& f);

struct DuctLosses {
  double distributed = 0;   // Pa
  double concentrated = 0;  // Pa
  double total = 0;         // Pa
  DuctFlow flow;            // the flow the losses are computed from
};
// The losses of a run of `length` m of duct `code` with concentrated-loss coefficient k.
DuctLosses duct_losses(const DuctArchive& archive, const AirState& air, std::int32_t code,
                       double flow, double length, double k);

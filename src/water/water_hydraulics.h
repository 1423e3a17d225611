// Water properties and pipe friction: density and kinematic viscosity of water by
// temperature, the mean velocity of a flow in a pipe of the archive, the Reynolds
// number, the Darcy friction factor and the distributed loss per metre.
// Units: flow m3/h, diameters mm, velocity m/s, viscosity cSt, density kg/m3,
// roughness micrometres, loss Pa/m, temperature degrees C.
#pragma once

#include "water/pipe_archive.h"

// The figures of a water calculation: the water and the wall it is computed with
// (temperature, viscosity, density, roughness), and what the last flow computed left
// (relative roughness, Reynolds number, friction factor). A window keeps the one of its
// last calculation: the friction factor of one flow is kept by the next when its
// Reynolds number is not positive.
struct HydraulicState {
  double friction_factor = 0.0;     // Darcy lambda
  double reynolds = 0.0;            // of the last flow computed
  double viscosity = 0.0;           // cSt
  double roughness = 0.0;           // absolute roughness of the wall, micrometres
  double relative_roughness = 0.0;  // roughness / inner diameter, both in mm
  double density = 0.0;             // kg/m3
  double temperature = 0.0;         // degrees C
};

// Kinematic viscosity of water at T degrees C, cSt (a polynomial of degree 4).
double water_viscosity(double t);
// Density of water at T degrees C, kg/m3 (a polynomial of degree 3).
double water_density(double t);
// `state` with the water at temperature T: its temperature, viscosity and density.
HydraulicState at_water_temperature(HydraulicState state, double t);
// Mean velocity (m/s) of flow Q (m3/h) in `pipe`: Q * 353.677 / Di^2. Di = 0 raises
// ArithmeticError.
double pipe_velocity(const TPipeRecord& pipe, double q);

// A flow in a pipe of the archive: its loss, and the state after it.
struct PipeFlowResult {
  double loss_per_metre = 0.0;  // Pa/m
  HydraulicState state;
};
// Flow Q (m3/h) in `pipe` with the water and wall of `before`: the distributed loss per
// metre (Pa/m), and `before` with the flow's relative roughness, Reynolds number and
// friction factor. A pipe without series is not computed: loss 0, state `before`.
// Faults raise ArithmeticError.
PipeFlowResult pipe_flow(const TPipeRecord& pipe, double q, const HydraulicState& before);

// The value-taking core of the formulas above, for callers that keep no global state
// (the circuits); pipe_velocity and pipe_flow compute through it.

// Mean velocity (m/s) of flow Q (m3/h) in a bore of Di mm: Q * 353.677 / Di^2.
double bore_velocity(double inner_diameter, double q);

// Flow of water in one bore: what pipe_flow computes.
struct PipeFlow {
  double relative_roughness = 0.0;  // roughness / Di, both in mm
  double velocity = 0.0;            // m/s
  double reynolds = 0.0;
  double friction_factor = 0.0;  // Darcy lambda
  double loss_per_metre = 0.0;   // Pa/m
};
// Flow Q (m3/h) in a bore of Di mm, water of `viscosity` cSt and `density` kg/m3,
// wall roughness in micrometres. `previous_friction` is the friction factor kept when
// the Reynolds number is not positive. Faults raise ArithmeticError.
PipeFlow bore_flow(double inner_diameter, double q, double viscosity, double density,
                   double roughness, double previous_friction);

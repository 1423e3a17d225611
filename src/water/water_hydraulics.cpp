/*
 * Computes the density and viscosity of water from its temperature with fixed polynomials and,
 * from them, the velocity, Reynolds number, friction factor and loss per metre of a flow in a
 * bore. bore_velocity and bore_flow take plain values. pipe_velocity and pipe_flow read the
 * diameter from a pipe record, and pipe_flow copies bore_flow's figures into a HydraulicState.
 * Intermediate results go through checked and checked_div.
 */
#include "water/water_hydraulics.h"

#include "base/arithmetic.h"
#include "base/text_helpers.h"
#include "water/colebrook.h"

namespace {

// Converts m3/h through a circle of diameter D mm into m/s.
constexpr double kVelocityFactor = 353.677;

// Coefficients for increasing powers of t, from t^0 upward: viscosity in cSt here, density in
// kg/m3 below.
constexpr double kViscosity[] = {1.82339, -0.06055, 0.00117, -0.0000114, 0.00000004244};
constexpr double kDensity[] = {1000.196, 0.003689, -0.0055975, 0.00001393};

template <std::size_t N>
double polynomial(const double (&c)[N], double t) {
  double sum = 0.0;
  // Adds c[k]*t^k term by term, so the array's first entry is the constant term.
  for (std::size_t k = 0; k < N; ++k) sum += c[k] * power(t, static_cast<double>(k));
  return checked(sum);
}

}  // namespace

double water_viscosity(double t) {
  return polynomial(kViscosity, t);
}

double water_density(double t) {
  return polynomial(kDensity, t);
}

// The state arrives by value; only temperature, viscosity and density are replaced, and roughness,
// friction factor and the rest carry over.
HydraulicState at_water_temperature(HydraulicState state, double t) {
  state.temperature = t;
  state.viscosity = water_viscosity(t);
  state.density = water_density(t);
  return state;
}

double bore_velocity(double inner_diameter, double q) {
  const double di = inner_diameter;
  return checked_div(checked(q * kVelocityFactor), checked(di * di));
}

double pipe_velocity(const TPipeRecord& pipe, double q) {
  return bore_velocity(pipe.inner_diameter, q);
}

PipeFlow bore_flow(double inner_diameter, double q, double viscosity, double density,
                   double roughness, double previous_friction) {
  const double di = inner_diameter;
  PipeFlow f;
  // Roughness is in micrometres and the diameter in mm, hence the 1000. For example, 50
  // micrometres in a 50 mm bore gives 0.001.
  f.relative_roughness = checked_div(roughness, di * 1000.0);
  f.velocity = bore_velocity(di, q);
  // A cSt is mm2/s, so velocity*1000 (mm/s) times Di (mm) over viscosity gives a dimensionless
  // Reynolds number.
  f.reynolds = checked_div(checked(f.velocity * 1000.0 * di), viscosity);
  f.friction_factor = darcy_friction_factor(f.reynolds, f.relative_roughness, previous_friction);
  const double v = f.velocity;
  // Darcy-Weisbach, lambda/D * rho*v^2/2 per metre; with Di in mm, 0.5 becomes 500.
  f.loss_per_metre = checked_div(checked(v * v * checked(500.0 * density * f.friction_factor)), di);
  return f;
}

PipeFlowResult pipe_flow(const TPipeRecord& pipe, double q, const HydraulicState& before) {
  PipeFlowResult out{0.0, before};
  if (pipe.series == 0) return out;
  const PipeFlow f = bore_flow(pipe.inner_diameter, q, before.viscosity, before.density,
                               before.roughness, before.friction_factor);
  out.state.relative_roughness = f.relative_roughness;
  out.state.reynolds = f.reynolds;
  out.state.friction_factor = f.friction_factor;
  out.loss_per_metre = f.loss_per_metre;
  return out;
}

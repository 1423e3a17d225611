#include "water/water_hydraulics.h"

#include "base/arithmetic.h"
#include "base/text_helpers.h"
#include "water/colebrook.h"
#include "water/pipe_archive.h"

THydraulicState hydraulic_state;

namespace {

// Converts m3/h through a circle of diameter D mm into m/s.
constexpr double kVelocityFactor = 353.677;

constexpr double kViscosity[] = {1.82339, -0.06055, 0.00117, -0.0000114, 0.00000004244};
constexpr double kDensity[] = {1000.196, 0.003689, -0.0055975, 0.00001393};

template <std::size_t N>
double polynomial(const double (&c)[N], double t) {
  double sum = 0.0;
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

void set_water_temperature(double t) {
  hydraulic_state.viscosity = water_viscosity(t);
  hydraulic_state.density = water_density(t);
}

double bore_velocity(double inner_diameter, double q) {
  const double di = inner_diameter;
  return checked_div(checked(q * kVelocityFactor), checked(di * di));
}

double pipe_velocity(std::int32_t i, double q) {
  select_pipe(i);
  return bore_velocity(current_pipe.inner_diameter, q);
}

void update_friction_factor() {
  hydraulic_state.friction_factor =
      darcy_friction_factor(hydraulic_state.reynolds, hydraulic_state.relative_roughness,
                            hydraulic_state.friction_factor);
}

double colebrook_friction() {
  return colebrook_bisection(hydraulic_state.reynolds, hydraulic_state.relative_roughness);
}

PipeFlow bore_flow(double inner_diameter, double q, double viscosity, double density,
                   double roughness, double previous_friction) {
  const double di = inner_diameter;
  PipeFlow f;
  f.relative_roughness = checked_div(roughness, di * 1000.0);
  f.velocity = bore_velocity(di, q);
  f.reynolds = checked_div(checked(f.velocity * 1000.0 * di), viscosity);
  f.friction_factor = darcy_friction_factor(f.reynolds, f.relative_roughness, previous_friction);
  const double v = f.velocity;
  f.loss_per_metre = checked_div(checked(v * v * checked(500.0 * density * f.friction_factor)), di);
  return f;
}

double loss_per_metre(std::int32_t i, double q) {
  if (i < 1) return 0.0;
  select_pipe(i);
  if (current_pipe.series == 0) return 0.0;
  THydraulicState& h = hydraulic_state;
  const PipeFlow f = bore_flow(current_pipe.inner_diameter, q, h.viscosity, h.density, h.roughness,
                               h.friction_factor);
  h.relative_roughness = f.relative_roughness;
  h.reynolds = f.reynolds;
  h.friction_factor = f.friction_factor;
  return f.loss_per_metre;
}

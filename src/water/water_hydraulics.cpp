#include "water/water_hydraulics.h"

#include "report/arithmetic.h"
#include "report/text_helpers.h"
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

double pipe_velocity(std::int32_t i, double q) {
  select_pipe(i);
  double di = current_pipe.inner_diameter;
  return checked_div(checked(q * kVelocityFactor), checked(di * di));
}

void update_friction_factor() {
  hydraulic_state.friction_factor =
      darcy_friction_factor(hydraulic_state.reynolds, hydraulic_state.relative_roughness,
                            hydraulic_state.friction_factor);
}

double colebrook_friction() {
  return colebrook_bisection(hydraulic_state.reynolds, hydraulic_state.relative_roughness);
}

double loss_per_metre(std::int32_t i, double q) {
  if (i < 1) return 0.0;
  select_pipe(i);
  if (current_pipe.series == 0) return 0.0;
  double di = current_pipe.inner_diameter;
  hydraulic_state.relative_roughness = checked_div(hydraulic_state.roughness, di * 1000.0);
  double v = pipe_velocity(i, q);
  hydraulic_state.reynolds = checked_div(checked(v * 1000.0 * di), hydraulic_state.viscosity);
  update_friction_factor();
  v = pipe_velocity(i, q);
  double lambda = hydraulic_state.friction_factor;
  return checked_div(checked(v * v * checked(500.0 * hydraulic_state.density * lambda)), di);
}

#include "air/air_properties.h"

#include <array>

#include "base/arithmetic.h"

namespace {

// Barometric pressure (mmHg) by altitude (m), in ascending altitude.
constexpr std::array<double, 12> kAltitude = {-250, 0,    250,  500,  750,  1000,
                                              1250, 1500, 1750, 2000, 2500, 3000};
constexpr std::array<double, 12> kPressure = {782, 760, 738, 717, 697, 677,
                                              657, 639, 620, 603, 569, 536};
static_assert(kAltitude.front() == kLowestTableAltitude &&
              kAltitude.back() == kHighestTableAltitude);

}  // namespace

double barometric_pressure(double altitude) {
  if (altitude < kAltitude.front()) return kPressure.front();
  if (altitude > kAltitude.back()) return kPressure.back();
  std::size_t k = 0;
  while (kAltitude[k + 1] < altitude) ++k;
  return kPressure[k] + (kPressure[k + 1] - kPressure[k]) / (kAltitude[k + 1] - kAltitude[k]) *
                            (altitude - kAltitude[k]);
}

double air_density_at(double temperature, double altitude) {
  // At or below absolute zero the density has no meaning: refused as an invalid operation.
  if (temperature + 273 < 0) throw ArithmeticError(kInvalidOperation);
  const double p = barometric_pressure(altitude);
  return checked_div(353 * (p / 760), temperature + 273);
}

double air_viscosity(double temperature) {
  const double t = temperature;
  return checked(13.136 + 0.08906 * t + 0.0000968 * t * t - 0.00000002776 * t * t * t);
}

void set_air_properties(AirState& air, double temperature) {
  air.kinematic_viscosity = air_viscosity(temperature) / 1000000;
  air.density = air_density_at(temperature, air.altitude);
}

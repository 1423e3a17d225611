// The shared state of the air calculations and the properties of air by
// temperature and altitude.
#pragma once

struct AirState {
  double temperature = 0;          // C
  double altitude = 0;             // m above sea level
  double density = 0;              // kg/m3
  double kinematic_viscosity = 0;  // m2/s
  double roughness = 0;            // micron
  double relative_roughness = 0;
  double reynolds = 0;
  double friction_factor = 0;  // Darcy
};

extern AirState air_state;

// The altitudes (m) of the barometric table: below the first and above the last the
// pressure of that end is taken.
inline constexpr double kLowestTableAltitude = -250;
inline constexpr double kHighestTableAltitude = 3000;

double barometric_pressure(double altitude);  // mmHg
double air_density(double temperature);       // kg/m3 at air_state.altitude
double air_viscosity(double temperature);     // cSt
// kg/m3 at the given altitude (m); air_density computes through it.
double air_density_at(double temperature, double altitude);
// kinematic_viscosity := air_viscosity(T) / 1e6; density := air_density(T).
void set_air_properties(double temperature);

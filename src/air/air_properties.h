// The air of a duct calculation, as a value, and the properties of air by temperature
// and altitude.
#pragma once

// The air a duct is computed with: its temperature, altitude, properties and the
// roughness of the ducts, and the relative roughness, Reynolds number and friction
// factor of the duct computed last with it (duct_flow.h).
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

// The altitudes (m) of the barometric table: below the first and above the last the
// pressure of that end is taken.
inline constexpr double kLowestTableAltitude = -250;
inline constexpr double kHighestTableAltitude = 3000;

double barometric_pressure(double altitude);  // mmHg
double air_viscosity(double temperature);     // cSt
// kg/m3 at the given altitude (m).
double air_density_at(double temperature, double altitude);
// The properties of `air` for air at `temperature` C at air.altitude:
// kinematic_viscosity := air_viscosity(T) / 1e6; density := air_density_at(T, altitude).
// Its temperature and everything else stay.
void set_air_properties(AirState& air, double temperature);

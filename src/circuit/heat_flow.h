// The flow that carries a heat output: Q [m3/h] = P x 3600 / (rho x c x dT), with the
// fluid's density as the circuit computes it and its specific heat.
#pragma once

// Isobaric specific heat of dry air, J/(kg K): the 1.006 kJ/(kg K) of the enthalpy of
// moist air, h = 1.006 t + W (2501 + 1.86 t), of the psychrometric tables of the ASHRAE
// Handbook - Fundamentals (chapter "Psychrometrics"), good from -50 to 150 C within 1 %.
inline constexpr double kAirSpecificHeat = 1006.0;

// Isobaric specific heat of liquid water at 0.101325 MPa, J/(kg K), interpolated
// linearly in its table of every 10 C from 0 to 100 C and held at the table's end
// values outside it.
double water_specific_heat(double temperature);

// The flow, m3/h, that carries `power` W with a temperature difference of `drop` K in a
// fluid of `density` kg/m3 and `specific_heat` J/(kg K). An overflow raises
// ArithmeticError, and so does a flow below the smallest a figure can be computed with.
double heat_flow(double power, double density, double specific_heat, double drop);

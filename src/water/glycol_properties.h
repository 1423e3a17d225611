// Properties of mixtures of water and ethylene or propylene glycol: density, dynamic
// viscosity, specific heat and freezing point by the glycol's mass fraction and the
// temperature, from Melinder's correlations (A. Melinder, "Properties of Secondary
// Working Fluids for Indirect Systems", IIR/IIF, Paris 2010).
// Units: mass fraction %, temperature C, density kg/m3, viscosity mPa s, specific heat
// J/(kg K).
#pragma once

enum class Glycol { ethylene, propylene };

// The correlations hold for mass fractions up to 60 % and from the mixture's freezing
// point up to 100 C.
inline constexpr double kHighestGlycolFraction = 60.0;
inline constexpr double kHighestGlycolTemperature = 100.0;

struct GlycolMixture {
  double density = 0.0;        // kg/m3
  double viscosity = 0.0;      // dynamic, mPa s
  double specific_heat = 0.0;  // J/(kg K)
};

// The mixture of `fraction` % glycol at temperature t C.
GlycolMixture glycol_mixture(Glycol glycol, double fraction, double t);
// The temperature at which ice begins to form in the mixture of `fraction` % glycol, C.
double glycol_freezing_point(Glycol glycol, double fraction);

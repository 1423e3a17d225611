// The liquid a water circuit carries: water, or water and glycol (Antifreeze), and the
// figures its sizing, losses and heat outputs are computed with.
#pragma once

#include <optional>
#include <string>

#include "circuit/circuit.h"

struct LiquidProperties {
  double density = 0.0;        // kg/m3
  double viscosity = 0.0;      // kinematic, cSt
  double specific_heat = 0.0;  // J/(kg K)
};

// Whether the settings mix a glycol whose concentration can be computed with (over 0 and
// up to the correlations' 60 %).
bool antifreeze_computable(const CircuitSettings& s);
// The liquid of a water circuit at its temperature: water's figures without a glycol,
// the mixture's with one. Faults raise ArithmeticError.
LiquidProperties circuit_liquid(const CircuitSettings& s);
// The temperature the liquid begins to freeze at, C: 0 for plain water; none for a
// glycol that cannot be computed with.
std::optional<double> liquid_freezing_point(const CircuitSettings& s);
// The report's and the messages' figure of a temperature: one decimal ("-12.8").
std::string temperature_text(double t);

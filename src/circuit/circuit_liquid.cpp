#include "circuit/circuit_liquid.h"

#include "base/arithmetic.h"
#include "base/text_helpers.h"
#include "circuit/heat_flow.h"
#include "water/glycol_properties.h"
#include "water/water_hydraulics.h"

namespace {

Glycol glycol_of(Antifreeze a) {
  return a == Antifreeze::ethylene ? Glycol::ethylene : Glycol::propylene;
}

}  // namespace

bool antifreeze_computable(const CircuitSettings& s) {
  return s.antifreeze != Antifreeze::none && s.concentration && *s.concentration > 0 &&
         *s.concentration <= kHighestGlycolFraction;
}

LiquidProperties circuit_liquid(const CircuitSettings& s) {
  const double t = s.temperature;
  if (!antifreeze_computable(s))
    return {water_density(t), water_viscosity(t), water_specific_heat(t)};
  const GlycolMixture m = glycol_mixture(glycol_of(s.antifreeze), *s.concentration, t);
  // mPa s over kg/m3 is 1e-6 m2/s: cSt times 1000.
  return {checked(m.density), checked_div(m.viscosity * 1000.0, m.density),
          checked(m.specific_heat)};
}

std::optional<double> liquid_freezing_point(const CircuitSettings& s) {
  if (s.antifreeze == Antifreeze::none) return 0.0;
  if (!antifreeze_computable(s)) return std::nullopt;
  return glycol_freezing_point(glycol_of(s.antifreeze), *s.concentration);
}

std::string temperature_text(double t) {
  return std::string(trimmed(format_fixed(t, 12, 1)));
}

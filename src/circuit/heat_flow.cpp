#include "circuit/heat_flow.h"

#include <array>
#include <cmath>
#include <limits>

#include "base/arithmetic.h"

namespace {

// cp of liquid water at 0.101325 MPa, J/(kg K), at 0, 10, ..., 100 C (at 100 C the
// saturated liquid, at 0.101418 MPa), from the IAPWS-95 formulation: W. Wagner and
// A. Pruss, "The IAPWS Formulation 1995 for the Thermodynamic Properties of Ordinary
// Water Substance for General and Scientific Use", J. Phys. Chem. Ref. Data 31 (2002)
// 387-535; rounded to 0.1 J/(kg K).
constexpr std::array<double, 11> kWaterCp = {4219.4, 4195.2, 4184.1, 4179.8, 4179.4, 4181.3,
                                             4185.0, 4190.1, 4196.8, 4205.2, 4215.7};
constexpr double kStep = 10.0;  // C between the table's entries

}  // namespace

double water_specific_heat(double temperature) {
  if (!(temperature > 0)) return kWaterCp.front();  // below the table, or not a number
  const double at = temperature / kStep;
  if (!(at < static_cast<double>(kWaterCp.size() - 1))) return kWaterCp.back();
  const auto i = static_cast<std::size_t>(at);
  const double f = at - static_cast<double>(i);
  return kWaterCp[i] + (kWaterCp[i + 1] - kWaterCp[i]) * f;
}

double heat_flow(double power, double density, double specific_heat, double drop) {
  const double q =
      checked_div(checked(power * 3600.0), checked(checked(density * specific_heat) * drop));
  // A flow no figure can be computed with, as the file refuses one typed.
  if (q < std::numeric_limits<double>::min())
    throw ArithmeticError("portata ricavata dalla potenza troppo piccola");
  return q;
}

#include "water/colebrook.h"

#include "report/arithmetic.h"
#include "report/text_helpers.h"

namespace {

constexpr double kLaminarLimit = 2100.0;
constexpr double kUpperStart = 0.5;
constexpr double kLowerStart = 0.001;
constexpr double kTolerance = 0.00001;

}  // namespace

double colebrook_bisection(double reynolds, double relative_roughness) {
  double upper = kUpperStart;
  double lower = kLowerStart;
  double mid;
  do {
    mid = (upper + lower) / 2.0;
    double root = checked_sqrt(mid);
    double rhs =
        -2.0 * wgen::log10(checked(checked_div(2.51, root * reynolds) + relative_roughness / 3.7));
    double g = checked_div(1.0, root) - rhs;
    if (g < 0.0)
      upper = mid;
    else
      lower = mid;
  } while (upper - lower > kTolerance);
  return mid;
}

double darcy_friction_factor(double reynolds, double relative_roughness, double previous) {
  if (reynolds > 0.0 && reynolds <= kLaminarLimit) return checked_div(64.0, reynolds);
  if (reynolds > kLaminarLimit) return colebrook_bisection(reynolds, relative_roughness);
  return previous;
}

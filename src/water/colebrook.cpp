#include "water/colebrook.h"

#include <cmath>
#include <numbers>

#include "report/arithmetic.h"
#include "report/text_helpers.h"

namespace {

constexpr double kLaminarLimit = 2100.0;
constexpr double kUpperStart = 0.5;
constexpr double kLowerStart = 0.001;
constexpr double kTolerance = 0.00001;

// g(mid) of one pass, computed exactly as the bisection has always computed it: the
// pass keeps the lower half when g < 0 and the upper half otherwise.
double colebrook_residual(double mid, double reynolds, double relative_roughness) {
  double root = checked_sqrt(mid);
  double rhs =
      -2.0 * wgen::log10(checked(checked_div(2.51, root * reynolds) + relative_roughness / 3.7));
  return checked_div(1.0, root) - rhs;
}

// ---------------------------------------------------------------------------------
// The fast path. With x = 1/sqrt(f), a = 2.51/Re and b = eps/3.7 the equation is
// F(x) = x + (2/ln 10) ln(a x + b) = 0. F is increasing (F' = 1 + (2/ln 10) a/(a x + b)
// >= 1) and concave, so:
//  - a point with residual r lies within |r| of the root (F' >= 1);
//  - a Newton step from a point within |r| of the root lands within C r^2 of it,
//    C = max|F''| / (2 min F') <= (1/ln 10) / x^2, at most 0.31 for x >= 1.2.
//
// g(f) = 1/sqrt(f) + 2 log10(2.51/(Re sqrt(f)) + eps/3.7) is decreasing in f, with
// |g'(f)| >= f^(-3/2) / 2 >= 1.41 for f <= 0.5: a midpoint at a distance d from the
// root has |g(mid)| >= 1.41 d, and g(mid) >= 0 exactly when mid <= root.
//
// Within the fast range (2100 < Re <= 1e20, 0 <= eps <= 1) the midpoint's g as the
// bisection computes it is off the exact g by at most about 210 times 2^-53 (its terms
// are |1/sqrt(f)| <= 31.7 and |2 log10(...)| <= 40, each a few roundings away from
// exact): under 1e-13. The root is known to within 1e-12 (0.31 * 1e-12 from the
// Newton bound plus a few roundings of the step, turned into f by |df/dx| = 2/x^3 <=
// 1.2).
// A midpoint farther than kDecisionMargin = 1e-9 from the computed root is therefore
// at least 1e-9 - 1e-12 from the true root, where |g| >= 1.4e-9, four orders of
// magnitude beyond both errors: comparing it with the root takes the same decision
// as the sign of the computed g. Closer midpoints (about one call in two thousand)
// evaluate g as the bisection does.
// ---------------------------------------------------------------------------------

constexpr double kFastReynoldsMax = 1e20;
constexpr double kFastRoughnessMax = 1.0;
constexpr double kDecisionMargin = 1e-9;
// Residual at which one more Newton step gives the root to 0.31 * kResidualLimit^2.
constexpr double kResidualLimit = 1e-6;
constexpr int kMaxNewtonSteps = 8;
constexpr double kTwoOverLn10 = 2.0 / std::numbers::ln10;

// The root f of the equation for Re and eps within the fast range. False when the
// iteration did not reach the residual limit (the caller then bisects as before).
bool colebrook_root(double reynolds, double relative_roughness, double& root) {
  // Start: one step of Clamond's iteration on the Lambert-W form of the equation.
  const double x1 = relative_roughness * reynolds * (std::numbers::ln10 / 18.574);
  const double x2 = std::log(reynolds) + std::log(std::numbers::ln10 / 5.02);
  double s = x2 - 0.2;
  const double x1s = x1 + s;
  const double x1s1 = 1.0 + x1s;
  const double e = (std::log(x1s) - 0.2) / x1s1;
  s -= (x1s1 + 0.5 * e) * e * x1s / (x1s1 + e * (1.0 + e / 3.0));
  double x = s * kTwoOverLn10;

  // Newton steps on F until the residual is within the limit, then one more.
  const double a = 2.51 / reynolds;
  const double b = relative_roughness / 3.7;
  for (int step = 0; step < kMaxNewtonSteps; ++step) {
    const double y = a * x + b;
    const double residual = x + kTwoOverLn10 * std::log(y);
    x -= residual / (1.0 + kTwoOverLn10 * a / y);
    if (std::fabs(residual) <= kResidualLimit) {
      // Roots with x below 1.2 are f above 0.69, where every pass keeps its upper half
      // whatever the root's last digits; elsewhere the bound above holds.
      if (!(x > 0.0)) return false;
      root = 1.0 / (x * x);
      return std::isfinite(root);
    }
  }
  return false;
}

}  // namespace

double colebrook_bisection_reference(double reynolds, double relative_roughness) {
  double upper = kUpperStart;
  double lower = kLowerStart;
  double mid;
  do {
    mid = (upper + lower) / 2.0;
    double g = colebrook_residual(mid, reynolds, relative_roughness);
    if (g < 0.0)
      upper = mid;
    else
      lower = mid;
  } while (upper - lower > kTolerance);
  return mid;
}

double colebrook_bisection(double reynolds, double relative_roughness) {
  const bool in_fast_range = reynolds > kLaminarLimit && reynolds <= kFastReynoldsMax &&
                             relative_roughness >= 0.0 && relative_roughness <= kFastRoughnessMax;
  double root = 0.0;
  if (!in_fast_range || !colebrook_root(reynolds, relative_roughness, root))
    return colebrook_bisection_reference(reynolds, relative_roughness);
  double upper = kUpperStart;
  double lower = kLowerStart;
  double mid;
  do {
    mid = (upper + lower) / 2.0;
    bool keep_upper_half = mid <= root;  // g(mid) >= 0
    if (std::fabs(mid - root) <= kDecisionMargin) [[unlikely]]
      keep_upper_half = !(colebrook_residual(mid, reynolds, relative_roughness) < 0.0);
    lower = keep_upper_half ? mid : lower;
    upper = keep_upper_half ? upper : mid;
  } while (upper - lower > kTolerance);
  return mid;
}

double darcy_friction_factor(double reynolds, double relative_roughness, double previous) {
  if (reynolds > 0.0 && reynolds <= kLaminarLimit) return checked_div(64.0, reynolds);
  if (reynolds > kLaminarLimit) return colebrook_bisection(reynolds, relative_roughness);
  return previous;
}

#include "water/colebrook.h"

#include <cmath>
#include <numbers>

#include "base/arithmetic.h"
#include "base/text_helpers.h"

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
// The fast path.
//
// g(f) = 1/sqrt(f) + 2 log10(2.51/(Re sqrt(f)) + eps/3.7) is decreasing in f, with
// |g'(f)| >= f^(-3/2) / 2 >= 1.41 for f <= 0.5: a midpoint at a distance d from the
// root has |g(mid)| >= 1.41 d, and g(mid) >= 0 exactly when mid <= root. Within the
// fast range (2100 < Re <= 1e20, 0 <= eps <= 1) g as a pass computes it is off the
// exact g by at most about 210 times 2^-53 (its terms are 1/sqrt(f) <= 31.7 and
// |2 log10(...)| <= 40, each a few roundings from exact): under 1e-13.
//
// The root: with x = 1/sqrt(f), a = 2.51/Re and b = eps/3.7 the equation is
// F(x) = x + (2/ln 10) ln(a x + b) = 0, F increasing (F' = 1 + (2/ln 10) a/(a x + b)
// >= 1) and concave (|F''| = (2/ln 10) (a/(a x + b))^2 <= (2/ln 10) / x^2). So a point
// x0 with residual r lies within |r| of the root, and one Newton step from it lands
// within (1/ln 10) r^2 / xl^2 of the root, xl = x0 - |r| the lowest the root can be;
// a few roundings of the step add under 1e-13. That error in x, times |df/dx| = 2/x^3,
// bounds the error `root_error` of the root in f.
//
// A pass compares its midpoint with the computed root when they are more than
// kDecisionMargin + root_error apart: the true root is then more than 1e-9 from the
// midpoint, where |g| >= 1.4e-9, four orders of magnitude beyond the error of the
// computed g, so the comparison takes the decision of the computed g's sign. A
// closer midpoint (about one call in four thousand) evaluates g as the bisection does.
// ---------------------------------------------------------------------------------

constexpr double kFastReynoldsMax = 1e20;
constexpr double kFastRoughnessMax = 1.0;
constexpr double kDecisionMargin = 1e-9;
// A residual up to which one Newton step is enough, and the lowest root in x that the
// bound above is used for (the roots of the fast range all lie above x = 1.1).
constexpr double kResidualLimit = 1e-3;
constexpr double kLowestX = 1.0;
constexpr double kStepRounding = 1e-13;
constexpr double kReciprocalRounding = 1e-15;  // of f = 1 / (x x), f <= 1
constexpr int kMaxNewtonSteps = 8;
constexpr double kTwoOverLn10 = 2.0 / std::numbers::ln10;
constexpr double kOneOverLn10 = 1.0 / std::numbers::ln10;

struct ColebrookRoot {
  double f;      // the root
  double error;  // bound of |f - exact root|
};

// The root of the equation for Re and eps within the fast range; false when the
// Newton steps did not reach the residual limit (the caller then bisects as before).
bool colebrook_root(double reynolds, double relative_roughness, ColebrookRoot& root) {
  // Start: one step of Clamond's iteration on the Lambert-W form of the equation,
  // written with one division (its accuracy only sets the residual of the start).
  const double x1 = relative_roughness * reynolds * (std::numbers::ln10 / 18.574);
  const double x2 = std::log(reynolds) + std::log(std::numbers::ln10 / 5.02);
  const double s = x2 - 0.2;
  const double x1s = x1 + s;
  const double x1s1 = 1.0 + x1s;
  const double t = std::log(x1s) - 0.2;  // e = t / x1s1 in Clamond's form
  const double x1s1_squared = x1s1 * x1s1;
  const double correction =
      (x1s1_squared + 0.5 * t) * t * x1s / (x1s1_squared * x1s1 + t * x1s1 + t * t * (1.0 / 3.0));
  double x = (s - correction) * kTwoOverLn10;

  const double a = 2.51 / reynolds;
  const double b = relative_roughness / 3.7;
  const double ka = kTwoOverLn10 * a;
  for (int step = 0; step < kMaxNewtonSteps; ++step) {
    const double y = a * x + b;
    const double residual = x + kTwoOverLn10 * std::log(y);
    const double next = x - residual * y / (y + ka);  // x - F(x) / F'(x)
    const double lowest = x - std::fabs(residual);
    x = next;
    if (std::fabs(residual) <= kResidualLimit && lowest >= kLowestX) {
      const double x_error = kOneOverLn10 * residual * residual / (lowest * lowest) + kStepRounding;
      const double x_low = lowest - x_error;
      root.f = 1.0 / (x * x);
      root.error = 2.0 * x_error / (x_low * x_low * x_low) + kReciprocalRounding;
      return std::isfinite(root.f);
    }
  }
  return false;
}

// The first ten passes as a table: the midpoints of passes 1 to 10 over every path,
// in increasing order (1023 of them), and the interval after pass 10 for each position
// of the root among them (j: the number of those midpoints at or below the root).
inline constexpr int kTablePasses = 10;
inline constexpr int kTableLeaves = 1 << kTablePasses;

struct FirstPasses {
  double nodes[kTableLeaves + 1];  // nodes[1..1023] sorted; nodes[0] and nodes[1024] unused
  double lower[kTableLeaves];
  double upper[kTableLeaves];
};

void walk_passes(FirstPasses& t, double lower, double upper, int depth, int& node, int& leaf) {
  if (depth == kTablePasses) {
    t.lower[leaf] = lower;
    t.upper[leaf] = upper;
    ++leaf;
    return;
  }
  const double mid = (upper + lower) / 2.0;
  walk_passes(t, lower, mid, depth + 1, node, leaf);  // g(mid) < 0: the lower half
  t.nodes[++node] = mid;
  walk_passes(t, mid, upper, depth + 1, node, leaf);  // g(mid) >= 0: the upper half
}

// Built on first use, so that a caller during static initialisation finds it ready.
const FirstPasses& first_passes() {
  static const FirstPasses table = [] {
    FirstPasses t{};
    int node = 0, leaf = 0;
    walk_passes(t, kLowerStart, kUpperStart, 0, node, leaf);
    return t;
  }();
  return table;
}

// The bisection with every decision taken by comparison with the root, or by g where
// the midpoint is too close to it.
double bisect_around(double root, double margin, double reynolds, double relative_roughness,
                     double lower, double upper) {
  double mid;
  do {
    mid = (upper + lower) / 2.0;
    bool keep_upper_half = mid <= root;  // g(mid) >= 0
    if (std::fabs(mid - root) <= margin) [[unlikely]]
      keep_upper_half = !(colebrook_residual(mid, reynolds, relative_roughness) < 0.0);
    if (keep_upper_half)
      lower = mid;
    else
      upper = mid;
  } while (upper - lower > kTolerance);
  return mid;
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
  ColebrookRoot root{};
  if (!in_fast_range || !colebrook_root(reynolds, relative_roughness, root))
    return colebrook_bisection_reference(reynolds, relative_roughness);
  const double margin = kDecisionMargin + root.error;

  // Passes 1 to 10 from the table: j = the number of their midpoints at or below the
  // root, found from the midpoints' even spacing and checked against the table.
  const FirstPasses& t = first_passes();
  constexpr double kPerSpacing = kTableLeaves / (kUpperStart - kLowerStart);
  const double position = (root.f - kLowerStart) * kPerSpacing;
  int j = position <= 0.0                ? 0
          : position >= kTableLeaves - 1 ? kTableLeaves - 1
                                         : static_cast<int>(position);
  while (j < kTableLeaves - 1 && t.nodes[j + 1] <= root.f) ++j;
  while (j > 0 && t.nodes[j] > root.f) --j;
  const bool near_below = j > 0 && root.f - t.nodes[j] <= margin;
  const bool near_above = j < kTableLeaves - 1 && t.nodes[j + 1] - root.f <= margin;
  if (near_below || near_above) [[unlikely]]
    return bisect_around(root.f, margin, reynolds, relative_roughness, kLowerStart, kUpperStart);
  return bisect_around(root.f, margin, reynolds, relative_roughness, t.lower[j], t.upper[j]);
}

double darcy_friction_factor(double reynolds, double relative_roughness, double previous) {
  if (reynolds > 0.0 && reynolds <= kLaminarLimit) return checked_div(64.0, reynolds);
  if (reynolds > kLaminarLimit) return colebrook_bisection(reynolds, relative_roughness);
  return previous;
}

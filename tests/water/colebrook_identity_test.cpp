// The fast friction solver returns bit for bit the last midpoint of the 16-pass
// bisection, and raises the same faults, over a million random pipes and ducts and
// over the cases that test its decisions hardest: roots lying on a midpoint, roots
// outside [0.001, 0.5], Reynolds numbers just above 2100 and inputs outside its range.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>

#include "base/arithmetic.h"
#include "support/sanitized.h"
#include "water/colebrook.h"

namespace {

// the sanitizer build runs ten times slower
constexpr int kRandomCases = kSanitized ? 100'000 : 1'000'000;

// What a solver gives for one case: the result's bits, or the fault it raised.
struct Outcome {
  std::uint64_t bits = 0;
  std::string fault;
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  if (!o.fault.empty()) return out << "fault \"" << o.fault << "\"";
  return out << std::hexfloat << std::bit_cast<double>(o.bits) << std::defaultfloat;
}

Outcome outcome(double (*solver)(double, double), double re, double eps) {
  Outcome o;
  try {
    o.bits = std::bit_cast<std::uint64_t>(solver(re, eps));
  } catch (const ArithmeticError& e) {
    o.fault = e.what();
  }
  return o;
}

// Runs both solvers on each case and records the cases where they differ.
class Comparison {
 public:
  void check(double re, double eps) {
    ++cases_;
    const Outcome fast = outcome(colebrook_bisection, re, eps);
    const Outcome reference = outcome(colebrook_bisection_reference, re, eps);
    if (fast == reference) return;
    if (++differences_ <= 5)
      ADD_FAILURE() << std::hexfloat << "Re " << re << " eps " << eps << std::defaultfloat
                    << ": fast " << fast << ", bisection " << reference;
  }
  int cases() const { return cases_; }
  int differences() const { return differences_; }

 private:
  int cases_ = 0;
  int differences_ = 0;
};

double log_uniform(std::mt19937_64& random, double lo, double hi) {
  return std::exp(std::uniform_real_distribution<double>(std::log(lo), std::log(hi))(random));
}

TEST(ColebrookIdentity, RandomPipesAndDucts) {
  std::mt19937_64 random(20240611);
  std::uniform_real_distribution<double> roughness(0.0, 0.05);
  Comparison c;
  for (int i = 0; i < kRandomCases; ++i) {
    const double re = log_uniform(random, 2100.0, 1e8);
    // One case in four with a smooth or nearly smooth wall, which a uniform draw
    // over 0..0.05 would almost never give.
    double eps = roughness(random);
    if (i % 8 == 1) eps = 0.0;
    if (i % 8 == 5) eps = log_uniform(random, 1e-12, 1e-3);
    c.check(re, eps);
  }
  EXPECT_EQ(c.differences(), 0) << "of " << c.cases() << " cases";
}

TEST(ColebrookIdentity, ReynoldsJustAbove2100) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> roughness(0.0, 0.05);
  Comparison c;
  double re = 2100.0;
  for (int i = 0; i < 2000; ++i) {
    re = std::nextafter(re, 3000.0);  // the first 2000 doubles above 2100
    c.check(re, i % 2 ? 0.0 : roughness(random));
  }
  for (int i = 0; i < 20000; ++i)
    c.check(2100.0 + log_uniform(random, 1e-9, 50.0), roughness(random));
  EXPECT_EQ(c.differences(), 0) << "of " << c.cases() << " cases";
}

// The midpoints that the bisection computes for (re, eps), passes 1 to 16.
std::array<double, 16> midpoints(double re, double eps) {
  std::array<double, 16> mids{};
  double upper = 0.5, lower = 0.001;
  for (double& mid : mids) {
    mid = (upper + lower) / 2.0;
    const double root = std::sqrt(mid);
    const double g = 1.0 / root + 2.0 * std::log10(2.51 / (root * re) + eps / 3.7);
    (g < 0.0 ? upper : lower) = mid;
  }
  return mids;
}

// Roots placed on a midpoint: Re is chosen so that the root of the equation is the
// midpoint of one pass to within rounding, where only evaluating the equation
// as the bisection does can take that pass's decision.
TEST(ColebrookIdentity, RootsOnAMidpoint) {
  std::mt19937_64 random(99);
  std::uniform_real_distribution<double> roughness(0.0, 0.05);
  std::uniform_int_distribution<int> pass(0, 15);
  Comparison c;
  int placed = 0;
  while (placed < 50000) {
    const double eps = placed % 4 == 0 ? 0.0 : roughness(random);
    const double mid = midpoints(log_uniform(random, 2100.0, 1e8), eps)[pass(random)];
    // 1/sqrt(f) = -2 log10(2.51 x / Re + eps/3.7) with x = 1/sqrt(f), solved for Re.
    const double x = 1.0 / std::sqrt(mid);
    const double denominator = std::pow(10.0, -x / 2.0) - eps / 3.7;
    if (!(denominator > 0.0)) continue;
    const double re = 2.51 * x / denominator;
    if (!(re > 2100.0 && re < 1e20)) continue;
    ++placed;
    // The Reynolds number found and its neighbours, whose roots straddle the midpoint.
    c.check(re, eps);
    c.check(std::nextafter(re, 0.0), eps);
    c.check(std::nextafter(re, 1e300), eps);
  }
  EXPECT_EQ(c.differences(), 0) << "of " << c.cases() << " cases";
}

constexpr double kLowestReachable = 0.0010076141357421874;  // 16 lower halves
constexpr double kHighestReachable = 0.49999238586425782;   // 16 upper halves

// Roots outside [0.001, 0.5]: very high Reynolds numbers on smooth walls put the root
// below 0.001, and relative roughness near or above 1 puts it above 0.5 (beyond
// eps = 3.7 there is no root at all). Both solvers reach the same end value.
TEST(ColebrookIdentity, RootsOutsideTheInterval) {
  std::mt19937_64 random(3);
  Comparison c;
  for (int i = 0; i < 20000; ++i) {
    const double re = log_uniform(random, 1e16, 1e22);
    const double eps = i % 2 ? 0.0 : log_uniform(random, 1e-20, 1e-15);
    c.check(re, eps);
  }
  for (int i = 0; i < 20000; ++i)
    c.check(log_uniform(random, 2100.0, 1e8), log_uniform(random, 0.5, 1e4));
  EXPECT_EQ(c.differences(), 0) << "of " << c.cases() << " cases";

  EXPECT_EQ(colebrook_bisection(1e21, 0.0), kLowestReachable);
  EXPECT_EQ(colebrook_bisection(1e19, 0.0), kLowestReachable);     // fast range
  EXPECT_EQ(colebrook_bisection(2200.0, 0.9), kHighestReachable);  // fast range
  EXPECT_EQ(colebrook_bisection(1e6, 5.0), kHighestReachable);
}

// Inputs outside the fast range, and those the bisection refuses, give the same value
// or the same fault.
TEST(ColebrookIdentity, OtherInputsAndFaults) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  Comparison c;
  for (double re : {-1e5, -1.0, 0.0, 1e-300, 1.0, 64.0, 2000.0, 2100.0, 1e20, 1.0000001e20, 1e30,
                    1e300, 1.7e308, inf, nan})
    for (double eps :
         {-1.0, -1e-3, -1e-300, 0.0, 1e-300, 1e-3, 0.05, 1.0, 1.0000001, 3.7, 1e300, inf, nan})
      c.check(re, eps);
  EXPECT_EQ(c.differences(), 0) << "of " << c.cases() << " cases";
  EXPECT_THROW(colebrook_bisection(1e5, -1.0), ArithmeticError);
  EXPECT_THROW(colebrook_bisection(0.0, 0.01), ArithmeticError);
}

}  // namespace

#include "air/duct_search.h"

#include <algorithm>
#include <cmath>

#include "air/duct_flow.h"
#include "base/arithmetic.h"
#include "base/text_helpers.h"
#include "water/colebrook.h"

std::string search_header(DuctCriterion criterion) {
  switch (criterion) {
    case DuctCriterion::allowable_loss:
      return "         canale         perdita       ass         toll%";
    case DuctCriterion::allowable_velocity:
      return "         canale         velocita      ass         toll%";
    case DuctCriterion::static_regain:
    default:
      return "         canale         perdita       guad        toll%";
  }
}

FoundDuct found_duct(const DuctArchive& archive, std::int32_t code, double computed,
                     double reference, double deviation) {
  std::string row = cut_text(duct_label(archive, code) + " ", 16) + format_fixed(computed, 10, 3) +
                    format_fixed(reference, 10, 3) + " " + format_fixed(deviation, 10, 1);
  return {static_cast<std::uint16_t>(code), cut_text(row, REPORT_LINE_WIDTH)};
}

void append_matches_to_report(Report& report, const FoundDucts& found) {
  for (std::size_t i = 0; i < found.size(); ++i)
    add_report_line(report, format_int(static_cast<long long>(i + 1), 3) + " " + found[i].row);
}

namespace {

// The computed value, the reference value and the deviation in % of one duct.
struct DuctComparison {
  double computed = 0;
  double reference = 0;
  double deviation = 0;
};

DuctComparison compare_duct(const DuctArchive& archive, const AirState& air, const DuctCase& c,
                            std::int32_t code) {
  DuctComparison r;
  switch (c.criterion) {
    case DuctCriterion::allowable_loss:
      r.computed = duct_losses(archive, air, code, c.flow, c.length, c.k_factor).total;
      r.reference = c.design_value * c.length;
      r.deviation = checked_div((r.computed - r.reference) * 100.0, r.computed);
      break;
    case DuctCriterion::allowable_velocity:
      r.computed = duct_velocity(archive, code, c.flow);
      r.reference = c.design_value;
      r.deviation = checked_div((r.computed - r.reference) * 100.0, r.computed);
      break;
    case DuctCriterion::static_regain:
    default: {
      const DuctLosses losses = duct_losses(archive, air, code, c.flow, c.length, c.k_factor);
      r.computed = losses.total;
      const double velocity = losses.flow.velocity;
      r.reference = checked((c.previous_velocity * c.previous_velocity - velocity * velocity) *
                            (air.density * 0.5));
      r.deviation = checked_div((r.reference - r.computed) * 100.0, r.computed);
      break;
    }
  }
  return r;
}

// ---------------------------------------------------------------------------------
// Passing over the ducts that surely do not match, without the extended-precision
// powers of the equivalent diameter or, mostly, the friction factor.
//
// The equivalent diameter is taken through square roots in plain arithmetic, within
// 1e-14 of the figure the calculator computes; the velocity, the Reynolds number and
// the relative roughness follow within a few times that. The friction factor is first
// bounded by the solver's whole range, 0.001 to 0.5 (less or more the last pass's width),
// and, when that does not decide, taken from the solver at these nearly equal inputs:
// two roots that close give results at most one pass width apart. The computed and
// reference values are then known within an interval, and so is the deviation. A duct
// is passed over only when that interval lies wholly outside the tolerance, by a margin,
// and only when every figure is finite and well inside the ranges where the exact
// computation raises nothing: the exact computation would then match nothing and raise
// nothing either. Any other duct is computed exactly, as before.
// ---------------------------------------------------------------------------------

constexpr double kRelativeSlack = 1e-9;  // far above the rounding of either computation
constexpr double kFactorSlack = 2e-5;    // above the solver's last pass width, 7.7e-6
constexpr double kLowestFactor = 0.001;  // the solver's interval
constexpr double kHighestFactor = 0.5;
constexpr double kLaminarLimit = 2100.0;
// Inputs and figures beyond these are left to the exact computation: within them no
// product or quotient of the computation can overflow.
constexpr double kLargest = 1e50;
constexpr double kSmallest = 1e-50;

struct Interval {
  double low = 0;
  double high = 0;
};

Interval widened(double x) {
  const double slack = std::fabs(x) * kRelativeSlack;
  return {x - slack, x + slack};
}

bool usable(double x) {
  return std::isfinite(x) && std::fabs(x) < kLargest;
}

// 1.3 (a b)^(5/8) / (a + b)^(1/4) through square roots.
double plain_equivalent_diameter(double a, double b) {
  if (!(b > 0)) return a;
  const double root = std::sqrt(a * b);
  return 1.3 * root * std::sqrt(std::sqrt(root)) / std::sqrt(std::sqrt(a + b));
}

// The deviation's interval, from the intervals of the computed and reference values;
// false when the computed value may be near zero.
bool deviation_interval(bool regain, Interval computed, Interval reference, Interval& deviation) {
  if (!(computed.low > kSmallest || computed.high < -kSmallest)) return false;
  // ref / computed at the corners; its deviation falls or grows with it.
  const double r[4] = {reference.low / computed.low, reference.low / computed.high,
                       reference.high / computed.low, reference.high / computed.high};
  const double low = std::min(std::min(r[0], r[1]), std::min(r[2], r[3]));
  const double high = std::max(std::max(r[0], r[1]), std::max(r[2], r[3]));
  if (regain)
    deviation = {(low - 1.0) * 100.0, (high - 1.0) * 100.0};
  else
    deviation = {(1.0 - high) * 100.0, (1.0 - low) * 100.0};
  return usable(deviation.low) && usable(deviation.high);
}

enum class Verdict { compute, surely_outside, safe };

// Whether the deviation interval lies wholly outside the tolerance.
Verdict verdict_of(const Interval& deviation, double tolerance) {
  const double limit = tolerance + std::fabs(tolerance) * kRelativeSlack + kRelativeSlack;
  return deviation.low > limit || deviation.high < -limit ? Verdict::surely_outside : Verdict::safe;
}

// What the exact computation of duct `code` need not be done for: `surely_outside`
// when the duct surely does not match, `safe` when it may match but surely raises
// nothing, `compute` when that cannot be told.
Verdict precheck(const DuctArchive& archive, const AirState& air, const DuctCase& c,
                 std::int32_t code) {
  if (code < 1 || !(c.flow > 0) || !usable(c.flow)) return Verdict::compute;
  // Any criterion but the first two is static regain.
  const bool regain = c.criterion != DuctCriterion::allowable_loss &&
                      c.criterion != DuctCriterion::allowable_velocity;
  const TDuctRecord& d = archive.duct(code);
  if (d.side_a == 0) return Verdict::compute;
  const double de = plain_equivalent_diameter(d.side_a, d.side_b);
  const double velocity = 353.677 * c.flow / (de * de);
  if (!usable(de) || !(de > kSmallest) || !usable(velocity)) return Verdict::compute;
  const Interval v = widened(velocity);
  Interval computed, reference;
  if (c.criterion == DuctCriterion::allowable_velocity) {
    if (!usable(c.design_value)) return Verdict::compute;
    computed = v;
    reference = {c.design_value, c.design_value};
  } else {
    const double reynolds = velocity * de / (air.kinematic_viscosity * 1000.0);
    const double relative_roughness = air.roughness / (de * 1000.0);
    // The laminar law, or Colebrook's equation well inside the solver's fast range.
    const bool laminar = reynolds > 0 && reynolds < kLaminarLimit * (1.0 - kRelativeSlack);
    const bool turbulent = reynolds > kLaminarLimit * (1.0 + kRelativeSlack) && reynolds < 1e19 &&
                           relative_roughness >= 0.0 && relative_roughness < 0.9;
    if (!laminar && !turbulent) return Verdict::compute;
    // Lengths and coefficients of one sign, so that the terms of the total add up.
    if (!usable(c.length) || !usable(c.k_factor) || !usable(air.density) || c.length < 0 ||
        c.k_factor < 0 || !(air.density > 0))
      return Verdict::compute;
    // total = (f L / De + k) rho v^2 / 2, at the ends of the factor's interval.
    const auto total = [&](double f_low, double f_high) {
      const double a = c.length * 1000.0 / de * air.density * 0.5;  // De in mm
      const double b = c.k_factor * air.density * 0.5;
      double low = 0, high = 0;
      bool first = true;
      for (double f : {f_low, f_high})
        for (double vv : {v.low * v.low, v.high * v.high}) {
          const double t = (f * a + b) * vv;
          low = first ? t : std::min(low, t);
          high = first ? t : std::max(high, t);
          first = false;
        }
      const Interval w = {low - std::fabs(low) * kRelativeSlack,
                          high + std::fabs(high) * kRelativeSlack};
      return w;
    };
    if (regain) {
      const double pv = c.previous_velocity;
      const double ref = (pv * pv - velocity * velocity) * (air.density * 0.5);
      const double slack =
          (pv * pv + velocity * velocity) * std::fabs(air.density) * kRelativeSlack;
      if (!usable(ref) || !usable(slack)) return Verdict::compute;
      reference = {ref - slack, ref + slack};
    } else {
      const double ref = c.design_value * c.length;
      if (!usable(ref)) return Verdict::compute;
      reference = {ref, ref};
    }
    Interval deviation;
    if (laminar) {
      const Interval f = widened(64.0 / reynolds);
      if (!deviation_interval(regain, total(f.low, f.high), reference, deviation))
        return Verdict::compute;
      return verdict_of(deviation, c.tolerance);
    }
    // The solver's whole range first, then its result at these inputs.
    if (deviation_interval(regain,
                           total(kLowestFactor - kFactorSlack, kHighestFactor + kFactorSlack),
                           reference, deviation) &&
        verdict_of(deviation, c.tolerance) == Verdict::surely_outside)
      return Verdict::surely_outside;
    const double f = colebrook_bisection(reynolds, relative_roughness);
    if (!deviation_interval(regain, total(f - kFactorSlack, f + kFactorSlack), reference,
                            deviation))
      return Verdict::compute;
    return verdict_of(deviation, c.tolerance);
  }
  Interval deviation;
  if (!deviation_interval(regain, computed, reference, deviation)) return Verdict::compute;
  return verdict_of(deviation, c.tolerance);
}

}  // namespace

FoundDucts design_search(const DuctArchive& archive, const AirState& air, const DuctCase& c) {
  FoundDucts found;
  for (std::int32_t code = c.first_code; code <= c.last_code; ++code) {
    // Once the rows are all found, a duct is computed only for the fault it may raise.
    const Verdict verdict = precheck(archive, air, c, code);
    if (verdict == Verdict::surely_outside) continue;
    if (verdict == Verdict::safe && found.size() >= static_cast<std::size_t>(MAX_FOUND_DUCTS))
      continue;
    const DuctComparison r = compare_duct(archive, air, c, code);
    if (std::fabs(r.deviation) <= c.tolerance &&
        found.size() < static_cast<std::size_t>(MAX_FOUND_DUCTS))
      found.push_back(found_duct(archive, code, r.computed, r.reference, r.deviation));
  }
  return found;
}

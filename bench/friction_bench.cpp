// The friction factor and the loss per metre, per call, beside the arithmetic that
// the 16-pass bisection cannot avoid: 16 evaluations of the Colebrook function.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "air/air_properties.h"
#include "air/duct_archive.h"
#include "air/duct_flow.h"
#include "base/arithmetic.h"
#include "base/text_helpers.h"
#include "bench_setup.h"
#include "water/colebrook.h"
#include "water/water_hydraulics.h"

namespace {

// The 16 points at which one bisection evaluates the equation, roughly: spread
// over [0.001, 0.5].
double colebrook_point(int k) {
  return 0.001 + 0.499 * (k + 0.5) / 16.0;
}

// 16 evaluations of g(f) = 1/sqrt(f) + 2 log10(2.51 / (Re sqrt(f)) + eps / 3.7) as each
// pass computes it: checked arithmetic and the extended-precision logarithm.
void BM_Colebrook16Evaluations(benchmark::State& state) {
  const auto& cases = friction_cases();
  std::size_t i = 0;
  for (auto _ : state) {
    const FrictionCase& c = cases[i++ & 1023];
    double sum = 0.0;
    for (int k = 0; k < 16; ++k) {
      const double root = checked_sqrt(colebrook_point(k));
      const double rhs =
          -2.0 *
          wgen::log10(checked(checked_div(2.51, root * c.reynolds) + c.relative_roughness / 3.7));
      sum += checked_div(1.0, root) - rhs;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_Colebrook16Evaluations);

// The same 16 evaluations in plain double arithmetic with the C library's log10.
void BM_Colebrook16EvaluationsPlainDouble(benchmark::State& state) {
  const auto& cases = friction_cases();
  std::size_t i = 0;
  for (auto _ : state) {
    const FrictionCase& c = cases[i++ & 1023];
    double sum = 0.0;
    for (int k = 0; k < 16; ++k) {
      const double root = std::sqrt(colebrook_point(k));
      sum += 1.0 / root + 2.0 * std::log10(2.51 / (root * c.reynolds) + c.relative_roughness / 3.7);
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_Colebrook16EvaluationsPlainDouble);

void BM_ColebrookBisectionReference(benchmark::State& state) {
  const auto& cases = friction_cases();
  std::size_t i = 0;
  for (auto _ : state) {
    const FrictionCase& c = cases[i++ & 1023];
    benchmark::DoNotOptimize(colebrook_bisection_reference(c.reynolds, c.relative_roughness));
  }
}
BENCHMARK(BM_ColebrookBisectionReference);

void BM_ColebrookBisection(benchmark::State& state) {
  const auto& cases = friction_cases();
  std::size_t i = 0;
  for (auto _ : state) {
    const FrictionCase& c = cases[i++ & 1023];
    benchmark::DoNotOptimize(colebrook_bisection(c.reynolds, c.relative_roughness));
  }
}
BENCHMARK(BM_ColebrookBisection);

// The water side's loss per metre: pipe, velocity, Reynolds number, friction factor.
void BM_LossPerMetre(benchmark::State& state) {
  const auto& cases = pipe_flow_cases();
  const PipeArchive& archive = bench_pipe_archive();
  HydraulicState water = at_water_temperature({}, 20.0);
  water.roughness = 50.0;
  std::size_t i = 0;
  for (auto _ : state) {
    const FlowCase& c = cases[i++ & 1023];
    const PipeFlowResult flow = pipe_flow(archive.pipe(c.code), c.flow, water);
    water = flow.state;
    benchmark::DoNotOptimize(flow.loss_per_metre);
  }
}
BENCHMARK(BM_LossPerMetre);

// The air side's loss per metre: equivalent diameter, velocity, Reynolds number,
// friction factor.
void BM_DuctLossPerMetre(benchmark::State& state) {
  const auto& cases = duct_flow_cases();
  AirState air;
  air.altitude = 0.0;
  set_air_properties(air, 20.0);
  air.roughness = 150.0;
  std::size_t i = 0;
  for (auto _ : state) {
    const FlowCase& c = cases[i++ & 1023];
    benchmark::DoNotOptimize(duct_flow_in(bench_ducts(), air, c.code, c.flow).loss_per_metre);
  }
}
BENCHMARK(BM_DuctLossPerMetre);

// Where the duct side's loss per metre goes besides the friction factor: the
// equivalent diameter of a rectangular duct, 1.3 (a b)^0.625 / (a + b)^0.25 with the
// extended-precision power, which one loss per metre computes twice (once more for
// the velocity) and one duct of a design search up to four times.
void BM_EquivalentDiameterRectangular(benchmark::State& state) {
  std::vector<std::int32_t> codes;
  for (const FlowCase& c : duct_flow_cases())
    if (bench_ducts().duct(c.code).side_b > 0) codes.push_back(c.code);
  std::size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(equivalent_diameter(bench_ducts(), codes[i++ % codes.size()]));
}
BENCHMARK(BM_EquivalentDiameterRectangular);

}  // namespace

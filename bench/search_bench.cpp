// The design searches: the water search over the longest series and the duct search
// over the rectangular ducts, each writing its report or result rows.
#include <benchmark/benchmark.h>

#include "air/air_properties.h"
#include "air/duct_case.h"
#include "air/duct_search.h"
#include "bench_setup.h"
#include "water/pipe_archive.h"
#include "water/water_hydraulics.h"
#include "water/water_reports.h"

namespace {

// The water at 20 C in the pipes of the longest series.
HydraulicState whole_series_water() {
  HydraulicState water = at_water_temperature({}, 20.0);
  water.roughness = bench_pipe_archive().series[longest_series()].roughness;
  return water;
}

// Inputs under which the search over the longest series runs to its last pipe.
WaterInputs whole_series_inputs(int criterion) {
  const PipeArchive& archive = bench_pipe_archive();
  const int series = longest_series();
  const HydraulicState water = whole_series_water();
  WaterInputs in;
  in.chosen_series = static_cast<std::uint16_t>(series);
  in.design_criterion = static_cast<PipeCriterion>(criterion);
  in.water_flow = 20.0;
  in.pipe_length = 100.0;
  in.loss_coefficient = 5.0;
  in.roughness_text = "     50.0";
  const int last = archive.series[series].last_pipe;
  if (criterion == 1) {
    // Just above the last pipe's loss, which is the smallest of the series.
    in.allowable_value =
        pipe_losses(choose_pipe(archive, last), in, water).total / in.pipe_length * (1.0 + 1e-9);
  } else {
    in.allowable_value = pipe_velocity(archive.pipe(last), in.water_flow) * (1.0 + 1e-9);
  }
  return in;
}

void BM_WaterDesignSearchLongestSeries(benchmark::State& state) {
  const WaterInputs in = whole_series_inputs(static_cast<int>(state.range(0)));
  const PipeArchive& archive = bench_pipe_archive();
  const TSeriesRecord& series = archive.series[in.chosen_series];
  HydraulicState water = whole_series_water();
  DesignOutcome out;
  for (auto _ : state) {
    out = run_design_search(archive, in, water);
    water = out.state;
    benchmark::DoNotOptimize(out.found);
  }
  const int searched = out.found - series.first_pipe + 1;
  state.counters["pipes"] = searched;
  if (out.result != DesignResult::reported || out.found != series.last_pipe)
    state.SkipWithError("the search did not run to the last pipe of the series");
}
BENCHMARK(BM_WaterDesignSearchLongestSeries)->ArgName("criterion")->Arg(1)->Arg(2);

void BM_DuctDesignSearchRectangular(benchmark::State& state) {
  const int criterion = static_cast<int>(state.range(0));
  AirState air_state;
  air_state.altitude = 0.0;
  set_air_properties(air_state, 20.0);
  air_state.roughness = 150.0;
  DuctCase duct_case;
  duct_case.series = DuctSeries::rectangular;
  set_series_range(bench_ducts(), duct_case);
  duct_case.criterion = static_cast<DuctCriterion>(criterion);
  duct_case.flow = 5000.0;
  duct_case.length = 10.0;
  duct_case.k_factor = 2.0;
  duct_case.tolerance = 10.0;
  duct_case.design_value = criterion == 1 ? 1.2 : 4.0;
  duct_case.previous_velocity = 8.0;
  FoundDucts found;
  for (auto _ : state) {
    found = design_search(bench_ducts(), air_state, duct_case);
    benchmark::DoNotOptimize(found);
  }
  state.counters["ducts"] = duct_case.last_code - duct_case.first_code + 1;
  state.counters["rows"] = static_cast<double>(found.size());
}
BENCHMARK(BM_DuctDesignSearchRectangular)->ArgName("criterion")->Arg(1)->Arg(2)->Arg(3);

}  // namespace

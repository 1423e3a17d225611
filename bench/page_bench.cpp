// The report viewer's page fills, computed as the viewer composes them (rows from
// the listing's functions, every line cut into the grid columns) without the grid.
#include <benchmark/benchmark.h>

#include <string>

#include "air/duct_archive.h"
#include "air/duct_listing.h"
#include "bench_setup.h"
#include "report/report_pages.h"
#include "water/archive_listings.h"
#include "water/pipe_archive.h"
#include "water/water_hydraulics.h"
#include "water/water_reports.h"

namespace {

// Composes pages 1, 2, ... in turn, cutting each line into its grid columns.
void fill_pages(benchmark::State& state, const ReportSource& source) {
  const std::uint16_t rows = rows_on_screen(source);
  const std::uint16_t count = pages(source, rows);
  const GridColumns columns = source_columns(source);
  std::uint16_t n = 1;
  std::size_t characters = 0;
  for (auto _ : state) {
    for (const PageLine& line : page(source, rows, n))
      for (int col = 1; col <= columns.count; ++col)
        characters += column_text(line.text, columns, col).size();
    n = next_page(n, count);
  }
  benchmark::DoNotOptimize(characters);
  state.counters["pages"] = count;
}

void BM_ListingPageFill(benchmark::State& state) {
  const bool ducts = state.range(0) == 1;
  fill_pages(state, ducts ? duct_archive_listing(bench_ducts())
                          : pipe_archive_listing(bench_pipe_archive()));
}
BENCHMARK(BM_ListingPageFill)->ArgName("ducts")->Arg(0)->Arg(1);

void BM_ReportPageFill(benchmark::State& state) {
  HydraulicState water = at_water_temperature({}, 20.0);
  water.roughness = 50.0;
  WaterInputs in;
  in.water_flow = 2.0;
  in.pipe_length = 100.0;
  in.loss_coefficient = 5.0;
  in.roughness_text = "      50.0";
  const PipeArchive& archive = bench_pipe_archive();
  const PipeChoice pipe = choose_pipe(archive, pipe_flow_cases().front().code);
  fill_pages(state, verification_report(archive, pipe, in, water).report);
}
BENCHMARK(BM_ReportPageFill);

// The verification report's computation and lines alone.
void BM_WaterVerificationReport(benchmark::State& state) {
  HydraulicState water = at_water_temperature({}, 20.0);
  water.roughness = 50.0;
  WaterInputs in;
  in.water_flow = 2.0;
  in.pipe_length = 100.0;
  in.loss_coefficient = 5.0;
  in.roughness_text = "      50.0";
  const PipeArchive& archive = bench_pipe_archive();
  const PipeChoice pipe = choose_pipe(archive, pipe_flow_cases().front().code);
  for (auto _ : state) {
    PipeVerification v = verification_report(archive, pipe, in, water);
    water = v.state;
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_WaterVerificationReport);

}  // namespace

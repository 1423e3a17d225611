// The report viewer's page fills, computed as the viewer composes them (rows from
// the listing callbacks, every line cut into the grid columns) without the grid.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "air/duct_archive.h"
#include "air/duct_listing.h"
#include "bench_setup.h"
#include "report/report_buffer.h"
#include "report/report_pages.h"
#include "water/archive_listings.h"
#include "water/pipe_archive.h"
#include "water/water_hydraulics.h"
#include "water/water_reports.h"

namespace {

std::array<std::uint16_t, 11> columns_of(const std::uint16_t (&p)[11]) {
  std::array<std::uint16_t, 11> a{};
  for (int i = 0; i < 11; ++i) a[i] = p[i];
  return a;
}

// Composes pages 1, 2, ... in turn, cutting each line into its grid columns.
void fill_pages(benchmark::State& state) {
  update_page_count(false);
  std::uint16_t page = 1;
  std::size_t characters = 0;
  for (auto _ : state) {
    fill_page(page, [&](int k, int) {
      for (int col = 1; col <= column_count; ++col)
        characters += column_text(report_page_buffer[k], col).size();
    });
    page = static_cast<std::uint16_t>(page % page_count + 1);
  }
  benchmark::DoNotOptimize(characters);
  state.counters["pages"] = page_count;
}

void BM_ListingPageFill(benchmark::State& state) {
  const bool ducts = state.range(0) == 1;
  store_report_columns(columns_of(ducts ? DUCT_LISTING_COLUMNS : PIPE_LISTING_COLUMNS));
  view_source = VIEW_LISTING;
  view_total = static_cast<std::uint16_t>(ducts ? duct_count : pipe_count);
  rows_per_page = LISTING_ROWS_ON_SCREEN;
  listing_row_callback = ducts ? duct_listing_row : pipe_listing_row;
  listing_header_callback = ducts ? duct_listing_header : pipe_listing_header;
  fill_pages(state);
}
BENCHMARK(BM_ListingPageFill)->ArgName("ducts")->Arg(0)->Arg(1);

void BM_ReportPageFill(benchmark::State& state) {
  hydraulic_state.temperature = 20.0;
  set_water_temperature(20.0);
  hydraulic_state.roughness = 50.0;
  TWaterInputs in;
  in.water_flow = 2.0;
  in.pipe_length = 100.0;
  in.loss_coefficient = 5.0;
  in.roughness_text = "      50.0";
  write_verification_report(pipe_flow_cases().front().code, in);
  store_report_columns({1, 80, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  view_source = VIEW_REPORT;
  view_total = report_line_count;
  rows_per_page = REPORT_ROWS_ON_SCREEN;
  fill_pages(state);
}
BENCHMARK(BM_ReportPageFill);

// The verification report's computation and lines alone, into the report buffer.
void BM_WaterVerificationReport(benchmark::State& state) {
  hydraulic_state.temperature = 20.0;
  set_water_temperature(20.0);
  hydraulic_state.roughness = 50.0;
  TWaterInputs in;
  in.water_flow = 2.0;
  in.pipe_length = 100.0;
  in.loss_coefficient = 5.0;
  in.roughness_text = "      50.0";
  const int code = pipe_flow_cases().front().code;
  for (auto _ : state) benchmark::DoNotOptimize(write_verification_report(code, in));
}
BENCHMARK(BM_WaterVerificationReport);

// Emptying the report buffer: 500 lines of 130 blanks, at every report.
void BM_ReportClear(benchmark::State& state) {
  for (auto _ : state) {
    report_clear();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ReportClear);

}  // namespace

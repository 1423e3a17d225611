// User actions from the button to the window that shows the result, through the
// real windows on the offscreen platform: the handler reads the fields, computes,
// fills the report viewer's grid or a list, and a modal window is shown and closed
// (closed as soon as its event loop runs, as by an immediate click on its OK).
#include <benchmark/benchmark.h>

#include <QTimer>
#include <string>

#include "base/text_helpers.h"
#include "bench_setup.h"
#include "platform/form.h"
#include "shell/windows.h"
#include "water/pipe_archive.h"
#include "water/water_hydraulics.h"

namespace {

TForm1& main_window() {
  return bench_windows().main.get();
}
TTITH2O& water_window() {
  return bench_windows().water.get();
}
TTITUNO& duct_window() {
  return bench_windows().ducts.get();
}
Tform7& viewer() {
  return bench_windows().viewer.get();
}
TForm8& chart() {
  return bench_windows().chart.get();
}

// Closes the window once its modal loop takes events.
void close_when_shown(vcl::Form* form) {
  QTimer::singleShot(0, [form] { form->close(); });
}

// The water window as a person leaves it after choosing the longest series and its
// pipe of that series: 20 m3/h over 100 m, k 5.
void prepare_water_window(int criterion) {
  water_window().inizia();
  const int series = longest_series();
  const PipeArchive& archive = bench_pipe_archive();
  const int last = archive.series[series].last_pipe;
  water_window().ListBox1->click_item(last - 1);
  water_window().ListBox2->click_item(series - 1);
  water_window().RadioGroup1->set_item_index(criterion - 1);
  water_window().Edit1->set_text("20");
  water_window().Edit3->set_text("20");
  water_window().Edit4->set_text("5");
  water_window().Edit5->set_text("100");
  water_window().Edit6->set_text("50");
  // The allowable value that only the last pipe of the series meets: the search
  // goes through the whole series.
  water_window().read_water_inputs();
  const WaterInputs in = water_window().water_inputs();
  const double allowable =
      criterion == 1 ? pipe_losses(choose_pipe(archive, last), in, water_window().water()).total /
                           in.pipe_length * (1.0 + 1e-9)
                     : pipe_velocity(archive.pipe(last), in.water_flow) * (1.0 + 1e-9);
  water_window().Edit2->set_text(exact_number(allowable));
}

void BM_WaterVerifyButtonToGrid(benchmark::State& state) {
  prepare_water_window(1);
  for (auto _ : state) {
    close_when_shown(&viewer());
    water_window().SpeedButton1->click();  // "verifica"
  }
}
BENCHMARK(BM_WaterVerifyButtonToGrid)->Unit(benchmark::kMicrosecond);

void BM_WaterDesignButtonToGrid(benchmark::State& state) {
  prepare_water_window(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    close_when_shown(&viewer());
    water_window().BitBtn4->click();  // "progetto" over the longest series
  }
}
BENCHMARK(BM_WaterDesignButtonToGrid)
    ->ArgName("criterion")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond);

void BM_PipeChartButtonToWindow(benchmark::State& state) {
  prepare_water_window(1);
  for (auto _ : state) {
    close_when_shown(&chart());
    water_window().SpeedButton2->click();  // "GRAFICO"
  }
}
BENCHMARK(BM_PipeChartButtonToWindow)->Unit(benchmark::kMicrosecond);

// "AVANTI" in the pipe listing: the next page asked from the row callback and cut
// into the grid's columns.
void BM_PipeListingPageTurn(benchmark::State& state) {
  prepare_water_window(1);
  QTimer::singleShot(0, [&state] {
    for (auto _ : state) viewer().BitBtn5->click();
    viewer().close();
  });
  water_window().BitBtn1->click();  // "TUBAZIONI": the listing opens, the loop above runs in it
}
BENCHMARK(BM_PipeListingPageTurn)->Unit(benchmark::kMicrosecond);

void BM_PipeListingButtonToGrid(benchmark::State& state) {
  prepare_water_window(1);
  for (auto _ : state) {
    close_when_shown(&viewer());
    water_window().BitBtn1->click();
  }
}
BENCHMARK(BM_PipeListingButtonToGrid)->Unit(benchmark::kMicrosecond);

void prepare_duct_window(int criterion) {
  duct_window().inizia();  // rectangular series, criterion 1
  duct_window().RadioGroup1->set_item_index(criterion - 1);
  duct_window().Edit1->set_text("20");
  duct_window().Edit3->set_text("5000");
  duct_window().Edit2->set_text(criterion == 1 ? "1.2" : "8");
  duct_window().Edit4->set_text("2");
  duct_window().Edit5->set_text("10");
  duct_window().Edit6->set_text("150");
  duct_window().Edit7->set_text("10");
  duct_window().Edit8->set_text("0");
}

// "progetto" over the 588 rectangular ducts: the search and its result list.
void BM_DuctDesignButtonToList(benchmark::State& state) {
  prepare_duct_window(static_cast<int>(state.range(0)));
  for (auto _ : state) duct_window().BitBtn4->click();
  state.counters["rows"] = duct_window().ListBox2->count() - 2;
}
BENCHMARK(BM_DuctDesignButtonToList)
    ->ArgName("criterion")
    ->Arg(1)
    ->Arg(3)
    ->Unit(benchmark::kMicrosecond);

void BM_DuctVerifyButtonToGrid(benchmark::State& state) {
  prepare_duct_window(1);
  duct_window().ListBox1->click_item(100);
  for (auto _ : state) {
    close_when_shown(&viewer());
    duct_window().SpeedButton1->click();  // "verifica"
  }
}
BENCHMARK(BM_DuctVerifyButtonToGrid)->Unit(benchmark::kMicrosecond);

// Opening a calculator from the main window: its OnActivate fills its lists.
void BM_OpenWindow(benchmark::State& state) {
  const bool ducts = state.range(0) == 1;
  vcl::Form* window = ducts ? static_cast<vcl::Form*>(&duct_window()) : &water_window();
  vcl::Button* button = ducts ? main_window().BitBtn2 : main_window().BitBtn1;
  for (auto _ : state) {
    close_when_shown(window);
    button->click();
  }
}
BENCHMARK(BM_OpenWindow)->ArgName("ducts")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

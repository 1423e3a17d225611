// The pipe and duct loss charts, each made from its points and drawn through the plot
// layer, on a canvas that only counts what it is given (the computing and layout)
// and on the chart window's own canvas under the offscreen platform (the drawing as
// it is shown, pixels included).
#include <benchmark/benchmark.h>

#include <functional>

#include "air/air_properties.h"
#include "air/duct_chart_points.h"
#include "air/duct_chart_value.h"
#include "base/canvas.h"
#include "bench_setup.h"
#include "plot/line_chart.h"
#include "plot/plot_context.h"
#include "shell/windows.h"
#include "water/pipe_archive.h"
#include "water/pipe_chart_value.h"
#include "water/water_hydraulics.h"

namespace {

// The duct the chart is drawn for.
std::uint16_t chart_duct = 0;

// Makes the chart from its points.
std::function<ChartSpec()> chart_of;

// A canvas that draws nothing and counts the operations.
class CountingCanvas : public vcl::Canvas {
 public:
  long operations = 0;
  void move_to(int, int) override { ++operations; }
  void line_to(int, int) override { ++operations; }
  void text_out(int, int, const std::string&) override { ++operations; }
  vcl::TextSize text_extent(const std::string& text) const override {
    return {static_cast<int>(text.size()) * 5, 12};
  }
  void set_pen_color(vcl::Color c) override { pen_color_ = c; }
  void set_pen_width(int w) override { pen_width_ = w; }
  void set_pen_mode(vcl::PenMode) override {}
  void set_font_name(const std::string& name) override { font_name_ = name; }
  void set_font_size(int points) override { font_size_ = points; }
  void set_font_color(vcl::Color) override {}
  vcl::Color pen_color() const override { return pen_color_; }
  int pen_width() const override { return pen_width_; }
  std::string font_name() const override { return font_name_; }
  int font_size() const override { return font_size_; }

 private:
  vcl::Color pen_color_ = vcl::clBlack;
  int pen_width_ = 1;
  std::string font_name_ = "MS Sans Serif";
  int font_size_ = 8;
};

void set_chart(bool ducts) {
  if (ducts) {
    chart_duct = static_cast<std::uint16_t>(duct_flow_cases().front().code);
    chart_of = [] { return duct_chart_spec(bench_ducts(), 150.0, chart_duct); };
  } else {
    HydraulicState water = at_water_temperature({}, 20.0);
    water.roughness = 50.0;
    const std::int32_t code = pipe_flow_cases().front().code;
    chart_of = [code, water] {
      return pipe_chart_spec(pipe_chart_points(bench_pipe_archive(), code, water),
                             pipe_chart_caption(bench_pipe_archive(), code));
    };
  }
}

void BM_ChartDrawingCounted(benchmark::State& state) {
  set_chart(state.range(0) == 1);
  CountingCanvas canvas;
  const PlotContext screen = screen_plot_context(&canvas, 1024, 768);
  for (auto _ : state) draw_chart(chart_of(), screen);
  state.counters["operations"] = benchmark::Counter(static_cast<double>(canvas.operations),
                                                    benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ChartDrawingCounted)->ArgName("ducts")->Arg(0)->Arg(1);

// What the chart window does each time it is shown with a chart made from its points
// (the chart, then its OnActivate): full-screen placement, a clean sheet, and the
// chart's drawing on the window's canvas.
void BM_ChartDrawingOnWindow(benchmark::State& state) {
  set_chart(state.range(0) == 1);
  TForm8& chart = bench_windows().chart.get();
  for (auto _ : state) {
    chart.set_chart(chart_of());
    chart.inizia();
  }
}
BENCHMARK(BM_ChartDrawingOnWindow)->ArgName("ducts")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

#include "ui/water/pipe_chart.h"

#include "plot/line_chart.h"
#include "ui/plot/chart_window.h"
#include "water/pipe_chart_points.h"

void pipe_chart_painter(const PipeArchive& archive, std::int32_t code,
                        const THydraulicState& water) {
  const PipeChartPoints chart = pipe_chart_points(archive, code, water);
  if (!chart.computed) return;
  const ChartPoints& xs = chart.xs;
  const ChartPoints& ys = chart.ys;
  Form8->set_caption(pipe_chart_caption(archive, code));
  chart_label_columns = 1;
  const int n = PIPE_CHART_POINTS;
  chart_setup("mc/h", "Pa", xs[1], ys[1], xs[n], ys[n]);
  chart_curve(n, xs, ys);
}

void pipe_chart_show(const PipeArchive& archive, std::int32_t code, const THydraulicState& water) {
  Form8->visualizza([&archive, code, water] { pipe_chart_painter(archive, code, water); });
}

#include "water/pipe_chart_points.h"

#include <numbers>

VelocityRange pipe_chart_velocities(double inner_diameter) {
  if (inner_diameter < 27) return {0.25, 3};
  if (inner_diameter < 100) return {0.5, 5};
  if (inner_diameter < 250) return {0.75, 7.5};
  return {2, 8.5};
}

PipeChartPoints pipe_chart_points(const PipeArchive& archive, std::int32_t code,
                                  const HydraulicState& water) {
  PipeChartPoints chart;
  chart.state = water;
  if (code < 1) return chart;
  const TPipeRecord& pipe = archive.pipe(code);
  if (pipe.series == 0) return chart;

  const double di = pipe.inner_diameter;
  const VelocityRange range = pipe_chart_velocities(di);
  chart.state = at_water_temperature(water, water.temperature);
  for (int i = 1; i <= PIPE_CHART_POINTS; ++i) {
    const double v =
        (range.highest - range.lowest) * (i - 1) / (PIPE_CHART_POINTS - 1) + range.lowest;
    const double q = (di / 1000) * (di / 1000) * (3600 * v * std::numbers::pi) / 4;
    const PipeFlowResult flow = pipe_flow(pipe, q, chart.state);
    chart.xs[i] = q;
    chart.ys[i] = flow.loss_per_metre;
    chart.state = flow.state;
  }
  chart.computed = true;
  return chart;
}

std::string pipe_chart_caption(const PipeArchive& archive, std::int32_t code) {
  const TPipeRecord& pipe = archive.pipe(code);
  return "Perdita di carico tubazione:" + archive.series_of(pipe.series).name() +
         "  diametro:" + pipe.name();
}

#include "ui/water/pipe_chart.h"

#include "ui/plot/chart_window.h"
#include "water/pipe_chart_value.h"

HydraulicState pipe_chart_show(vcl::LazyForm<TForm8>& chart, const PipeArchive& archive,
                               std::int32_t code, const HydraulicState& water) {
  const PipeChartPoints points = pipe_chart_points(archive, code, water);
  chart.get().visualizza(pipe_chart_spec(points, pipe_chart_caption(archive, code)));
  return points.state;
}

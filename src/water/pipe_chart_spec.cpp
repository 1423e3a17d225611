/*
 * Builds the selected pipe's loss chart, or an empty chart when its points fail.
 */
#include "water/pipe_chart_spec.h"

#include "water/pipe_chart_points.h"

ChartSpec pipe_chart_spec() {
  ChartPoints xs{}, ys{};
  if (!pipe_chart_points(xs, ys)) return {};
  return loss_chart_spec(pipe_chart_caption(), PIPE_CHART_POINTS, xs, ys);
}

/*
 * Turns a pipe's computed chart points and caption into a loss chart.
 */
#include "water/pipe_chart_value.h"

ChartSpec pipe_chart_spec(const PipeChartPoints& points, const std::string& caption) {
  if (!points.computed) return {};
  return loss_chart_spec(caption, PIPE_CHART_POINTS, points.xs, points.ys);
}

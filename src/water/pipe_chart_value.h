// The loss chart of a pipe as a value for the chart window.
#pragma once

#include <string>

#include "plot/chart_value.h"
#include "water/pipe_chart_points.h"

// The chart of a pipe's points with the caption given; a chart without axes or
// caption when the points were not computed (no pipe chosen, or a pipe without series).
ChartSpec pipe_chart_spec(const PipeChartPoints& points, const std::string& caption);

// The loss chart of the selected pipe as a value for the chart window.
#pragma once

#include "plot/chart_spec.h"

// The chart of selected_pipe from its points and its caption (pipe_chart_points.h);
// a chart without axes or caption when no pipe is selected or the pipe has no
// series.
ChartSpec pipe_chart_spec();

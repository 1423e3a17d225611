// The points of the pipe loss chart: the loss per metre against the flow of the
// selected pipe, at 20 velocities spread evenly over the range that suits the
// pipe's inner diameter.
#pragma once

#include <string>

#include "plot/chart_points.h"

inline constexpr int PIPE_CHART_POINTS = 20;

struct VelocityRange {
  double lowest;   // m/s
  double highest;  // m/s
};

// The velocity range of a pipe of inner diameter Di (mm).
VelocityRange pipe_chart_velocities(double inner_diameter);

// Selects selected_pipe and computes its 20 points (flow m3/h in xs, loss Pa/m in
// ys) at the temperature and roughness held in hydraulic_state. Returns false, with
// nothing computed, when no pipe is selected or the pipe has no series.
bool pipe_chart_points(ChartPoints& xs, ChartPoints& ys);

// The chart window's caption for the current pipe.
std::string pipe_chart_caption();

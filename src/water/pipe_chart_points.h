// The points of the pipe loss chart: the loss per metre against the flow of the
// selected pipe, at 20 velocities spread evenly over the range that suits the
// pipe's inner diameter.
#pragma once

#include <cstdint>
#include <string>

#include "plot/chart_points.h"
#include "water/pipe_archive.h"
#include "water/water_hydraulics.h"

inline constexpr int PIPE_CHART_POINTS = 20;

struct VelocityRange {
  double lowest;   // m/s
  double highest;  // m/s
};

// The velocity range of a pipe of inner diameter Di (mm).
VelocityRange pipe_chart_velocities(double inner_diameter);

// The 20 points of a pipe's chart and the water's figures after the 20th.
struct PipeChartPoints {
  bool computed = false;  // false: no pipe chosen, or a pipe without series
  ChartPoints xs{};       // flow, m3/h, 1..20
  ChartPoints ys{};       // loss, Pa/m
  HydraulicState state;
};

// Computes the 20 points of pipe `code` at the temperature and roughness of `water`
// (its viscosity and density are those of its temperature). Nothing is computed, and
// the state is `water`, when the code is below 1 or the pipe has no series.
PipeChartPoints pipe_chart_points(const PipeArchive& archive, std::int32_t code,
                                  const HydraulicState& water);

// The chart window's caption for pipe `code`.
std::string pipe_chart_caption(const PipeArchive& archive, std::int32_t code);

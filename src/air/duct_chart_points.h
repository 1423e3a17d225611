// The points of the duct loss chart: the loss per metre against the air flow of a
// duct, for flows giving 1 to 10 m/s in its real cross-section, with air at 20 C at
// sea level.
#pragma once

#include <cstdint>
#include <string>

#include "plot/chart_points.h"

inline constexpr int DUCT_CHART_POINTS = 10;

// Selects duct `code`, sets the air to 20 C at altitude 0 (the roughness in
// air_state is kept) and computes the 10 points: flow m3/h in xs, loss Pa/m in ys.
void duct_chart_points(std::uint16_t code, ChartPoints& xs, ChartPoints& ys);

// The chart window's caption for duct `code`.
std::string duct_chart_caption(std::uint16_t code);

// The point arrays that a chart curve is drawn from: x and y values of up to 22
// points, indexed 1 to 22 (entry 0 unused).
#pragma once

#include <array>

inline constexpr int CHART_MAX_POINTS = 22;
using ChartPoints = std::array<double, CHART_MAX_POINTS + 1>;

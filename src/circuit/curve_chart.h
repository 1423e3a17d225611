// The chart of the pump's (or fan's) curve against the circuit's, as a value for the
// chart window: both curves over the flows the pump's points span, and the working point
// marked where they meet.
#pragma once

#include <string>

#include "circuit/circuit_sizing.h"
#include "plot/chart_value.h"

// Points of each curve drawn, evenly spaced from the first given flow to the last.
inline constexpr int kCurveChartPoints = 41;

// The chart's caption: what it shows and, when the curves meet, the working point's
// flow and head (in kPa for a pump, 3 decimals, in Pa for a fan, 1, as the report).
std::string curve_chart_caption(const WorkingPoint& point);
// What the caption says of the working point ("punto di lavoro: ..."); empty when the
// curves do not meet.
std::string curve_chart_point(const WorkingPoint& point);

// The chart of the result's working point: the fitted curve and the circuit's,
// H0 x (Q / Qtotal)^2 with H0 the index loss, flow in mc/h against the head in the
// points' unit, the working point marked "P" when the curves meet. A chart without
// axes or caption for a result without a curve.
ChartSpec curve_chart_spec(const CircuitResult& result);

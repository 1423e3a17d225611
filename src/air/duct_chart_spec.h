// The loss chart of a duct as a value for the chart window.
#pragma once

#include <cstdint>

#include "plot/chart_spec.h"

// The chart of duct `code` from its points and its caption (duct_chart_points.h).
ChartSpec duct_chart_spec(std::uint16_t code);

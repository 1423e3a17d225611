// The loss chart of a duct as a value for the chart window.
#pragma once

#include <cstdint>

#include "air/duct_archive.h"
#include "plot/chart_value.h"

// The chart of duct `code` of the archive, with the ducts' `roughness` (micron), from
// its points and its caption (duct_chart_points.h).
ChartSpec duct_chart_spec(const DuctArchive& archive, double roughness, std::uint16_t code);

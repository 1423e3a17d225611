// The points of the duct loss chart: the loss per metre against the air flow of a
// duct, for flows giving 1 to 10 m/s in its real cross-section, with air at 20 C at
// sea level.
#pragma once

#include <cstdint>
#include <string>

#include "air/duct_archive.h"
#include "plot/chart_points.h"

inline constexpr int DUCT_CHART_POINTS = 10;

// The 10 points of duct `code` of the archive with air at 20 C at altitude 0 and the
// ducts' `roughness` (micron): flow m3/h in xs, loss Pa/m in ys.
void duct_chart_points(const DuctArchive& archive, double roughness, std::uint16_t code,
                       ChartPoints& xs, ChartPoints& ys);

// The chart window's caption for duct `code`.
std::string duct_chart_caption(const DuctArchive& archive, std::uint16_t code);

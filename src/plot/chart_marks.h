// Marks on a line chart: a small square at a point of a curve with a label beside
// it, the labels thinned, as the axis labels are, so that no two of them overlap.
// Drawn through the plot device layer over a chart laid out, in world units.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "plot/chart_value.h"
#include "plot/chart_ticks.h"
#include "plot/plot_context.h"
#include "plot/plot_device.h"

// The labels kept of boxes given in the order of their marks: every label, else every
// 2nd, 5th, 10th, 20th, 50th, ... counted back from the last one (which is always
// kept), the first of these series whose kept labels stand apart by gap_x side by
// side or gap_y one above the other.
std::vector<std::size_t> thinned_labels(const std::vector<LabelBox>& boxes, double gap_x,
                                        double gap_y);

// Draws a square at every mark and the labels kept, each above and left of its mark.
void chart_marks(const PlotContext& ctx, const WorldWindow& window,
                 const std::vector<ChartMark>& marks);

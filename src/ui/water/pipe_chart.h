// The loss chart of the pipe chosen in the water window.
#pragma once

#include <cstdint>

#include "water/pipe_archive.h"
#include "water/water_hydraulics.h"

// Registers the painter of pipe `code` at the temperature and roughness of `water` and
// shows the chart window. The archive must outlive the chart window's drawings.
void pipe_chart_show(const PipeArchive& archive, std::int32_t code, const THydraulicState& water);
// Draws the chart of pipe `code` inside a drawing of the chart window; nothing when no
// pipe is chosen or the pipe has no series.
void pipe_chart_painter(const PipeArchive& archive, std::int32_t code,
                        const THydraulicState& water);

// The loss chart of the pipe chosen in the water window.
#pragma once

#include <cstdint>

#include "platform/lazy_form.h"
#include "water/pipe_archive.h"
#include "water/water_hydraulics.h"

class TForm8;

// Shows the chart window `chart` with the chart of pipe `code` at the temperature and
// roughness of `water` (empty when no pipe is chosen or the pipe has no series);
// returns the water's figures after the chart's last point.
HydraulicState pipe_chart_show(vcl::LazyForm<TForm8>& chart, const PipeArchive& archive,
                               std::int32_t code, const HydraulicState& water);

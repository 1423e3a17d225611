// The pressure profile chart of the circuit window: the loss from the pump or fan
// along the index circuit, drawn by the line chart in the chart window.
#pragma once

#include <string>

#include "circuit/circuit_profile.h"

// Shows the chart window with a painter that holds the points and the caption.
void circuit_chart_show(ProfilePoints points, std::string caption);
// Draws a profile inside a drawing of the chart window, with its caption.
void circuit_chart_painter(const ProfilePoints& profile, const std::string& caption);

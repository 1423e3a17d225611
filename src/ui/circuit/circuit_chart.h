// The pressure profile chart of the circuit window: the loss from the pump or fan
// along the index circuit, drawn by the line chart in the chart window, each
// section's local losses a step at its end, marked with its number.
#pragma once

#include <string>

#include "circuit/profile_steps.h"

// Keeps the points and the caption for the painter, registers it and shows the chart
// window.
void circuit_chart_show(ProfileSteps profile, std::string caption);
// Draws the kept profile inside a drawing of the chart window.
void circuit_chart_painter();

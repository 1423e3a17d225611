// The pressure profile chart of the circuit window: the loss from the pump or fan
// along the index circuit, drawn by the line chart in the chart window, each
// section's local losses a step at its end, marked with its number.
#pragma once

#include <string>

#include "circuit/profile_steps.h"

// Shows the chart window with a painter that holds the profile and the caption.
void circuit_chart_show(ProfileSteps profile, std::string caption);
// Draws a profile, its steps and their marks inside a drawing of the chart window, with
// its caption.
void circuit_chart_painter(const ProfileSteps& profile, const std::string& caption);

// The pressure profile chart of the circuit window, shown in the chart window.
#pragma once

#include <string>

#include "circuit/profile_steps.h"

// Shows the chart window with the chart of the profile and its caption.
void circuit_chart_show(const ProfileSteps& profile, std::string caption);

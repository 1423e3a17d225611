// The pressure profile chart of the index circuit as a value for the chart window:
// the loss from the pump or fan against the distance along the circuit, each
// section's local losses a step at its end, marked with its number.
#pragma once

#include <string>

#include "circuit/profile_steps.h"
#include "plot/chart_value.h"

// The chart of a profile with its caption; a chart without axes or caption for an
// empty profile (a circuit that failed).
ChartSpec profile_chart_spec(const ProfileSteps& profile, std::string caption);

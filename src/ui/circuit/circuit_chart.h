// The pressure profile chart of the circuit window, shown in the chart window.
#pragma once

#include <string>

#include "circuit/profile_steps.h"
#include "platform/lazy_form.h"

class TForm8;

// Shows the chart window `chart` with the chart of the profile and its caption.
void circuit_chart_show(vcl::LazyForm<TForm8>& chart, const ProfileSteps& profile,
                        std::string caption);

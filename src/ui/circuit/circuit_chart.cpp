#include "ui/circuit/circuit_chart.h"

#include <utility>

#include "circuit/profile_chart.h"
#include "platform/application.h"
#include "ui/plot/chart_window.h"

void circuit_chart_show(const ProfileSteps& profile, std::string caption) {
  vcl::form(Form8).visualizza(profile_chart_spec(profile, std::move(caption)));
}

#include "ui/circuit/circuit_chart.h"

#include <utility>

#include "circuit/profile_chart.h"
#include "ui/plot/chart_window.h"

void circuit_chart_show(vcl::LazyForm<TForm8>& chart, const ProfileSteps& profile,
                        std::string caption) {
  chart.get().visualizza(profile_chart_spec(profile, std::move(caption)));
}

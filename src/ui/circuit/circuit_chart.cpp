#include "ui/circuit/circuit_chart.h"

#include <utility>

#include "plot/line_chart.h"
#include "ui/plot/chart_window.h"

void circuit_chart_painter(const ProfilePoints& profile, const std::string& caption) {
  if (profile.distance.empty()) return;
  Form8->set_caption(caption);
  chart_label_columns = 1;
  chart_setup("m", "Pa", profile.distance.front(), profile.loss.front(), profile.distance.back(),
              profile.loss.back());
  chart_polyline(profile.distance, profile.loss);
}

void circuit_chart_show(ProfilePoints points, std::string caption) {
  Form8->visualizza([profile = std::move(points), caption = std::move(caption)] {
    circuit_chart_painter(profile, caption);
  });
}

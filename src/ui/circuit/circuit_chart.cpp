#include "ui/circuit/circuit_chart.h"

#include <utility>

#include "plot/line_chart.h"
#include "ui/plot/chart_window.h"

namespace {

// The profile shown last, kept for each drawing of it (on screen and on paper).
ProfilePoints chart_profile;
std::string chart_caption;

}  // namespace

void circuit_chart_painter() {
  if (chart_profile.distance.empty()) return;
  Form8->set_caption(chart_caption);
  chart_label_columns = 1;
  chart_setup("m", "Pa", chart_profile.distance.front(), chart_profile.loss.front(),
              chart_profile.distance.back(), chart_profile.loss.back());
  chart_polyline(chart_profile.distance, chart_profile.loss);
}

void circuit_chart_show(ProfilePoints points, std::string caption) {
  chart_profile = std::move(points);
  chart_caption = std::move(caption);
  chart_painter = circuit_chart_painter;
  Form8->visualizza();
}

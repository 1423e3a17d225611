#include "ui/circuit/circuit_chart.h"

#include <utility>

#include "plot/chart_marks.h"
#include "plot/line_chart.h"
#include "ui/plot/chart_window.h"

namespace {

// The profile shown last, kept for each drawing of it (on screen and on paper).
ProfileSteps chart_profile;
std::string chart_caption;

}  // namespace

void circuit_chart_painter() {
  if (chart_profile.distance.empty()) return;
  Form8->set_caption(chart_caption);
  chart_label_columns = 1;
  chart_setup("m", "Pa", chart_profile.distance.front(), chart_profile.loss.front(),
              chart_profile.distance.back(), chart_profile.loss.back());
  chart_polyline(chart_profile.distance, chart_profile.loss);
  std::vector<ChartMark> marks;
  marks.reserve(chart_profile.marks.size());
  for (const ProfileMark& m : chart_profile.marks)
    marks.push_back({m.distance, m.loss, std::to_string(m.number)});
  chart_marks(marks);
}

void circuit_chart_show(ProfileSteps profile, std::string caption) {
  chart_profile = std::move(profile);
  chart_caption = std::move(caption);
  chart_painter = circuit_chart_painter;
  Form8->visualizza();
}

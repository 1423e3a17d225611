#include "ui/circuit/circuit_chart.h"

#include <utility>

#include "platform/application.h"
#include "plot/chart_marks.h"
#include "plot/line_chart.h"
#include "ui/plot/chart_window.h"

void circuit_chart_painter(const ProfileSteps& profile, const std::string& caption) {
  if (profile.distance.empty()) return;
  vcl::form(Form8).set_caption(caption);
  chart_label_columns = 1;
  chart_setup("m", "Pa", profile.distance.front(), profile.loss.front(), profile.distance.back(),
              profile.loss.back());
  chart_polyline(profile.distance, profile.loss);
  std::vector<ChartMark> marks;
  marks.reserve(profile.marks.size());
  for (const ProfileMark& m : profile.marks)
    marks.push_back({m.distance, m.loss, std::to_string(m.number)});
  chart_marks(marks);
}

void circuit_chart_show(ProfileSteps profile, std::string caption) {
  vcl::form(Form8).visualizza([profile = std::move(profile), caption = std::move(caption)] {
    circuit_chart_painter(profile, caption);
  });
}

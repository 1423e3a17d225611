#include "circuit/profile_chart.h"

#include <utility>

ChartSpec profile_chart_spec(const ProfileSteps& profile, std::string caption) {
  ChartSpec spec;
  if (profile.distance.empty()) return spec;
  spec.caption = std::move(caption);
  ChartAxes axes;
  axes.x_title = "m";
  axes.y_title = "Pa";
  axes.x_min = profile.distance.front();
  axes.y_min = profile.loss.front();
  axes.x_max = profile.distance.back();
  axes.y_max = profile.loss.back();
  axes.label_columns = 1;
  spec.axes = std::move(axes);
  spec.curves.push_back({profile.distance, profile.loss});
  spec.marks.reserve(profile.marks.size());
  for (const ProfileMark& m : profile.marks)
    spec.marks.push_back({m.distance, m.loss, std::to_string(m.number)});
  return spec;
}

#include "circuit/profile_chart.h"

#include <utility>

ChartSpec profile_chart_spec(const ProfileSteps& profile, std::string caption) {
  ChartSpec spec;
  if (profile.distance.empty()) return spec;
  spec.caption = std::move(caption);
  spec.axes.emplace(ChartAxes{.x_title = "m",
                              .y_title = "Pa",
                              .x_min = profile.distance.front(),
                              .y_min = profile.loss.front(),
                              .x_max = profile.distance.back(),
                              .y_max = profile.loss.back(),
                              .label_columns = 1});
  spec.curves.push_back({profile.distance, profile.loss});
  spec.marks.reserve(profile.marks.size());
  for (const ProfileMark& m : profile.marks)
    spec.marks.push_back({m.distance, m.loss, std::to_string(m.number)});
  return spec;
}

#include "circuit/profile_chart.h"

#include <utility>

ChartSpec profile_chart_spec(const ProfileSteps& profile, std::string caption) {
  ChartSpec chart_spec;
  if (profile.distance.empty()) return chart_spec;
  chart_spec.caption = std::move(caption);
  chart_spec.axes.emplace(ChartAxes{.x_title = "m",
                                    .y_title = "Pa",
                                    .x_min = profile.distance.front(),
                                    .y_min = profile.loss.front(),
                                    .x_max = profile.distance.back(),
                                    .y_max = profile.loss.back(),
                                    .label_columns = 1,
                                    .y_label_above = true});
  chart_spec.curves.push_back({profile.distance, profile.loss});
  chart_spec.marks.reserve(profile.marks.size());
  for (const ProfileMark& m : profile.marks)
    chart_spec.marks.push_back({m.distance, m.loss, std::to_string(m.number)});
  return chart_spec;
}

#include "circuit/profile_chart.h"

#include <algorithm>
#include <utility>

ChartSpec profile_chart_spec(const ProfileSteps& profile, std::string caption) {
  ChartSpec chart_spec;
  if (profile.distance.empty()) return chart_spec;
  chart_spec.caption = std::move(caption);
  // A loss grows along the circuit; an open circuit's pressure falls, and its floor is a
  // line above the x axis, from 0 (or a pressure below it).
  double y_min = profile.loss.front(), y_max = profile.loss.back();
  if (profile.floor) {
    const auto [low, high] = std::minmax_element(profile.loss.begin(), profile.loss.end());
    y_min = std::min({0.0, *low, *profile.floor});
    y_max = *high;
  }
  chart_spec.axes.emplace(ChartAxes{.x_title = "m",
                                    .y_title = profile.unit,
                                    .x_min = profile.distance.front(),
                                    .y_min = y_min,
                                    .x_max = profile.distance.back(),
                                    .y_max = y_max,
                                    .label_columns = 1,
                                    .y_label_above = true});
  chart_spec.curves.push_back({profile.distance, profile.loss});
  if (profile.floor)
    chart_spec.curves.push_back(
        {{profile.distance.front(), profile.distance.back()}, {*profile.floor, *profile.floor}});
  chart_spec.marks.reserve(profile.marks.size());
  for (const ProfileMark& m : profile.marks)
    chart_spec.marks.push_back({m.distance, m.loss, std::to_string(m.number)});
  return chart_spec;
}

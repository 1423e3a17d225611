#include "circuit/open_pressure.h"

namespace {

// m/s2, standard gravity.
constexpr double kGravity = 9.80665;

}  // namespace

double column_pressure(double density, double height) {
  return density * kGravity * height / 1000.0;
}

OpenPressures open_pressures(const std::vector<OpenSection>& sections, double density,
                             double available) {
  const std::size_t n = sections.size();
  OpenPressures out;
  out.available = available;
  out.height.assign(n, 0.0);
  out.pressure.assign(n, 0.0);
  out.need.assign(n, 0.0);
  out.minimum.assign(n, 0.0);
  // Heights from the source down each path, each section's after its parent's.
  std::vector<bool> done(n, false);
  std::vector<std::size_t> path;
  for (std::size_t i = 0; i < n; ++i) {
    for (int k = static_cast<int>(i); k >= 0 && !done[static_cast<std::size_t>(k)];
         k = sections[static_cast<std::size_t>(k)].parent)
      path.push_back(static_cast<std::size_t>(k));
    for (; !path.empty(); path.pop_back()) {
      const std::size_t k = path.back();
      const int p = sections[k].parent;
      out.height[k] = (p < 0 ? 0.0 : out.height[static_cast<std::size_t>(p)]) + sections[k].rise;
      done[k] = true;
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    const OpenSection& s = sections[i];
    const double drop = column_pressure(density, out.height[i]) + s.loss / 1000.0;
    out.pressure[i] = available - drop;
    if (!s.terminal) continue;
    out.minimum[i] = s.minimum;
    out.need[i] = s.minimum + drop;
    const int best = out.index;
    if (best < 0 || out.need[i] > out.need[static_cast<std::size_t>(best)] ||
        (out.need[i] == out.need[static_cast<std::size_t>(best)] &&
         s.number < sections[static_cast<std::size_t>(best)].number))
      out.index = static_cast<int>(i);
  }
  if (out.index >= 0) out.required = out.need[static_cast<std::size_t>(out.index)];
  out.margin = available - out.required;
  out.booster = out.margin < 0 ? -out.margin : 0.0;
  return out;
}

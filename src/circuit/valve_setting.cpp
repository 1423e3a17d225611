#include "circuit/valve_setting.h"

#include <cmath>

#include "base/arithmetic.h"

double kv_for(double flow, double dp, double density) {
  // As Q / sqrt(dp in bar) times sqrt(rho / rho0): at 1000 kg/m3 the figure water has
  // always been given.
  return checked(flow * std::sqrt(density / 1000.0) / std::sqrt(dp / 1e5));
}

double loss_across(double kv, double flow, double density) {
  const double ratio = checked_div(flow, kv);
  return checked(1e5 * (density / 1000.0) * ratio * ratio);
}

double valve_open_loss(const Valve& valve, double flow, double density) {
  return loss_across(valve.positions.back().kv, flow, density);
}

ValveSetting set_valve(const Valve& valve, double flow, double dp, double density) {
  ValveSetting s;
  s.open_loss = valve_open_loss(valve, flow, density);
  s.dp = dp;
  s.kv = kv_for(flow, dp, density);
  const auto& positions = valve.positions;
  for (int i = 1; i < static_cast<int>(positions.size()); ++i)
    if (std::fabs(positions[i].kv - s.kv) <= std::fabs(positions[s.position].kv - s.kv))
      s.position = i;
  s.flow_percent = checked(100.0 * checked_div(positions[s.position].kv, s.kv));
  s.below_first = s.kv < positions.front().kv;
  s.first_percent = checked(100.0 * checked_div(positions.front().kv, s.kv));
  return s;
}

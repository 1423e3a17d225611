#include "air/duct_chart_points.h"

#include "air/air_properties.h"
#include "air/duct_archive.h"
#include "air/duct_flow.h"

void duct_chart_points(std::uint16_t code, ChartPoints& xs, ChartPoints& ys) {
  const int n = DUCT_CHART_POINTS;
  select_duct(code);
  air_state.altitude = 0;
  set_air_properties(20);
  for (int i = 1; i <= n; ++i) {
    const double v = 1 + (10.0 - 1) * (i - 1) / (n - 1);
    const double q = duct_area(code) * v * 3600 / 1000000;
    xs[i] = q;
    ys[i] = duct_loss_per_metre(code, q);
  }
}

std::string duct_chart_caption(std::uint16_t code) {
  return "Perdita di carico distribuita :" + duct_label(code) + " T=20 C  ALTITUDINE=0 M SLM";
}

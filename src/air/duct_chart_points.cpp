#include "air/duct_chart_points.h"

#include "air/air_properties.h"
#include "air/duct_flow.h"

void duct_chart_points(const DuctArchive& archive, double roughness, std::uint16_t code,
                       ChartPoints& xs, ChartPoints& ys) {
  const int n = DUCT_CHART_POINTS;
  AirState air;
  air.altitude = 0;
  air.roughness = roughness;
  set_air_properties(air, 20);
  for (int i = 1; i <= n; ++i) {
    const double v = 1 + (10.0 - 1) * (i - 1) / (n - 1);
    const double q = duct_area(archive, code) * v * 3600 / 1000000;
    xs[i] = q;
    const DuctFlow f = duct_flow_in(archive, air, code, q);
    air = air_after(air, f);
    ys[i] = f.loss_per_metre;
  }
}

std::string duct_chart_caption(const DuctArchive& archive, std::uint16_t code) {
  return "Perdita di carico distribuita :" + duct_label(archive, code) +
         " T=20 C  ALTITUDINE=0 M SLM";
}

#include "air/duct_chart_value.h"

#include "air/duct_chart_points.h"

ChartSpec duct_chart_spec(const DuctArchive& archive, double roughness, std::uint16_t code) {
  ChartPoints xs{}, ys{};
  duct_chart_points(archive, roughness, code, xs, ys);
  return loss_chart_spec(duct_chart_caption(archive, code), DUCT_CHART_POINTS, xs, ys);
}

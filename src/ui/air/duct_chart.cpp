#include "ui/air/duct_chart.h"

#include "air/duct_chart_points.h"
#include "plot/line_chart.h"
#include "ui/plot/chart_window.h"

void duct_chart_painter(const DuctArchive& archive, double roughness, std::uint16_t code) {
  ChartPoints xs{}, ys{};
  duct_chart_points(archive, roughness, code, xs, ys);
  Form8->set_caption(duct_chart_caption(archive, code));
  chart_label_columns = 1;
  const int n = DUCT_CHART_POINTS;
  chart_setup("mc/h", "Pa", xs[1], ys[1], xs[n], ys[n]);
  chart_curve(n, xs, ys);
}

void show_duct_chart(const DuctArchive& archive, double roughness, std::uint16_t code) {
  Form8->visualizza([&archive, roughness, code] { duct_chart_painter(archive, roughness, code); });
}

#include "ui/air/duct_chart.h"

#include "air/duct_chart_points.h"
#include "plot/line_chart.h"
#include "ui/plot/chart_window.h"

void duct_chart_painter() {
  ChartPoints xs{}, ys{};
  duct_chart_points(xs, ys);
  Form8->set_caption(duct_chart_caption());
  chart_label_columns = 1;
  const int n = DUCT_CHART_POINTS;
  chart_setup("mc/h", "Pa", xs[1], ys[1], xs[n], ys[n]);
  chart_curve(n, xs, ys);
}

void show_duct_chart(std::uint16_t code) {
  chart_duct = code;
  chart_painter = duct_chart_painter;
  Form8->visualizza();
}

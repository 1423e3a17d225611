#include "ui/water/pipe_chart.h"

#include "platform/application.h"
#include "plot/line_chart.h"
#include "ui/plot/chart_window.h"
#include "water/pipe_chart_points.h"

void pipe_chart_painter() {
  ChartPoints xs{}, ys{};
  if (!pipe_chart_points(xs, ys)) return;
  vcl::form(Form8).set_caption(pipe_chart_caption());
  chart_label_columns = 1;
  const int n = PIPE_CHART_POINTS;
  chart_setup("mc/h", "Pa", xs[1], ys[1], xs[n], ys[n]);
  chart_curve(n, xs, ys);
}

void pipe_chart_show() {
  vcl::form(Form8).visualizza(pipe_chart_painter);
}

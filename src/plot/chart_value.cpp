#include "plot/chart_value.h"

#include <algorithm>
#include <utility>

ChartCurve chart_curve_of(std::uint16_t count, const ChartPoints& xs, const ChartPoints& ys) {
  const int n = std::min<int>(count, CHART_MAX_POINTS);
  ChartCurve curve;
  curve.x.reserve(static_cast<std::size_t>(n));
  curve.y.reserve(static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i) {
    curve.x.push_back(xs[static_cast<std::size_t>(i)]);
    curve.y.push_back(ys[static_cast<std::size_t>(i)]);
  }
  return curve;
}

ChartSpec loss_chart_spec(std::string caption, std::uint16_t count, const ChartPoints& xs,
                          const ChartPoints& ys) {
  ChartSpec chart_spec;
  chart_spec.caption = std::move(caption);
  ChartAxes& axes = chart_spec.axes.emplace();
  axes.x_title = "mc/h";
  axes.y_title = "Pa";
  axes.x_min = xs[1];
  axes.y_min = ys[1];
  const std::size_t last = static_cast<std::size_t>(std::min<int>(count, CHART_MAX_POINTS));
  axes.x_max = xs[last];
  axes.y_max = ys[last];
  axes.label_columns = 1;
  chart_spec.curves.push_back(chart_curve_of(count, xs, ys));
  return chart_spec;
}

#include "circuit/curve_chart.h"

#include <algorithm>
#include <utility>

#include "circuit/circuit_text.h"

namespace {

bool water(const WorkingPoint& point) {
  return point.unit != 1.0;
}

}  // namespace

std::string curve_chart_point(const WorkingPoint& point) {
  if (!point.flow) return "";
  const bool pump = water(point);
  return "punto di lavoro: portata [mc/h]=" + sentence_figure(*point.flow, 3) + "  prevalenza [" +
         (pump ? "kPa" : "Pa") + "]=" + sentence_figure(point.head / point.unit, pump ? 3 : 1);
}

std::string curve_chart_caption(const WorkingPoint& point) {
  const std::string caption =
      water(point) ? "CURVE POMPA E CIRCUITO" : "CURVE VENTILATORE E CIRCUITO";
  const std::string at = curve_chart_point(point);
  return at.empty() ? caption : caption + "  " + at;
}

ChartSpec curve_chart_spec(const CircuitResult& result) {
  ChartSpec chart_spec;
  if (!result.working_point || result.working_point->points.empty()) return chart_spec;
  const WorkingPoint& w = *result.working_point;
  const double first = w.points.front().flow, last = w.points.back().flow;
  const double h0 = result.index_loss / w.unit;
  ChartCurve pump, circuit;
  double highest = 0;
  for (int k = 0; k < kCurveChartPoints; ++k) {
    const double q =
        k + 1 == kCurveChartPoints ? last : first + (last - first) * k / (kCurveChartPoints - 1);
    const double ratio = result.total_flow > 0 ? q / result.total_flow : 0.0;
    pump.x.push_back(q);
    pump.y.push_back(w.curve.at(q));
    circuit.x.push_back(q);
    circuit.y.push_back(h0 * ratio * ratio);
    highest = std::max({highest, pump.y.back(), circuit.y.back()});
  }
  chart_spec.caption = curve_chart_caption(w);
  chart_spec.note = curve_chart_point(w);
  chart_spec.axes.emplace(ChartAxes{.x_title = "Q [mc/h]",
                                    .y_title = water(w) ? "H [kPa]" : "H [Pa]",
                                    .x_min = first,
                                    .y_min = 0,
                                    .x_max = last,
                                    .y_max = highest,
                                    .label_columns = 1,
                                    .y_label_above = true});
  chart_spec.curves.push_back(std::move(pump));
  chart_spec.curves.push_back(std::move(circuit));
  if (w.flow) chart_spec.marks.push_back({*w.flow, w.curve.at(*w.flow), "P"});
  return chart_spec;
}

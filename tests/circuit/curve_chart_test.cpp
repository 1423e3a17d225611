// The chart of the pump's or fan's curve against the circuit's, checked against curves
// worked by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "circuit/curve_chart.h"
#include "circuit/pump_curve.h"

namespace {

// A pump through 0:60, 2:50, 4:20 (kPa): exactly H = 60 - 2.5 Q^2. The circuit loses
// 40 kPa at 2 mc/h: 10 Q^2, meeting the pump where 12.5 Q^2 = 60, Q = sqrt(4.8), H = 48.
CircuitResult pump_result() {
  CircuitResult r;
  r.total_flow = 2;
  r.index_loss = 40000;
  WorkingPoint w;
  w.points = {{0, 60}, {2, 50}, {4, 20}};
  w.curve = fit_quadratic(w.points);
  w.unit = 1000;
  w.flow = working_flow(w.curve, 0, 4, 40, 2);
  w.head = w.curve.at(*w.flow) * w.unit;
  r.working_point = w;
  return r;
}

TEST(CurveChart, BothCurvesOverThePumpsFlowsAndTheWorkingPointMarked) {
  const ChartSpec chart = curve_chart_spec(pump_result());
  ASSERT_TRUE(chart.axes);
  EXPECT_EQ(chart.axes->x_title, "Q [mc/h]");
  EXPECT_EQ(chart.axes->y_title, "H [kPa]");
  EXPECT_EQ(chart.axes->x_min, 0);
  EXPECT_EQ(chart.axes->x_max, 4);
  EXPECT_EQ(chart.axes->y_min, 0);
  EXPECT_NEAR(chart.axes->y_max, 160, 1e-9);  // the circuit's at 4 mc/h: 10 x 16
  ASSERT_EQ(chart.curves.size(), 2u);
  const ChartCurve& pump = chart.curves[0];
  const ChartCurve& circuit = chart.curves[1];
  ASSERT_EQ(pump.x.size(), static_cast<std::size_t>(kCurveChartPoints));
  EXPECT_EQ(pump.x.front(), 0);
  EXPECT_EQ(pump.x.back(), 4);
  EXPECT_EQ(circuit.x, pump.x);
  // Every tenth of a mc/h; at 1 mc/h the pump gives 57.5 and the circuit takes 10, at
  // 3 mc/h 37.5 and 90.
  for (const auto& [k, q, h_pump, h_circuit] :
       {std::tuple{0, 0.0, 60.0, 0.0}, std::tuple{10, 1.0, 57.5, 10.0},
        std::tuple{20, 2.0, 50.0, 40.0}, std::tuple{30, 3.0, 37.5, 90.0},
        std::tuple{40, 4.0, 20.0, 160.0}}) {
    EXPECT_NEAR(pump.x[k], q, 1e-12) << k;
    EXPECT_NEAR(pump.y[k], h_pump, 1e-9) << k;
    EXPECT_NEAR(circuit.y[k], h_circuit, 1e-9) << k;
  }
  ASSERT_EQ(chart.marks.size(), 1u);
  EXPECT_NEAR(chart.marks[0].x, std::sqrt(4.8), 1e-9);
  EXPECT_NEAR(chart.marks[0].y, 48, 1e-9);
  EXPECT_EQ(chart.marks[0].label, "P");
  EXPECT_EQ(
      chart.caption,
      "CURVE POMPA E CIRCUITO  punto di lavoro: portata [mc/h]=2.191  prevalenza [kPa]=48.000");
}

// A fan's heads in Pa; curves that do not meet draw without a mark; no curve, no chart.
TEST(CurveChart, AFanInPascalCurvesThatDoNotMeetAndNoCurve) {
  CircuitResult fan = pump_result();
  fan.working_point->unit = 1;
  fan.index_loss = 40;
  fan.working_point->head = 48;
  const ChartSpec air = curve_chart_spec(fan);
  ASSERT_TRUE(air.axes);
  EXPECT_EQ(air.axes->y_title, "H [Pa]");
  EXPECT_EQ(air.caption,
            "CURVE VENTILATORE E CIRCUITO  punto di lavoro: portata [mc/h]=2.191  prevalenza "
            "[Pa]=48.0");

  CircuitResult apart = pump_result();
  apart.working_point->flow.reset();
  const ChartSpec unmet = curve_chart_spec(apart);
  EXPECT_EQ(unmet.caption, "CURVE POMPA E CIRCUITO");
  EXPECT_EQ(unmet.curves.size(), 2u);
  EXPECT_TRUE(unmet.marks.empty());

  const ChartSpec none = curve_chart_spec(CircuitResult{});
  EXPECT_FALSE(none.axes);
  EXPECT_TRUE(none.caption.empty());
  EXPECT_TRUE(none.curves.empty());
}

}  // namespace

// The pressure profile as drawn: slopes of the distributed losses, steps of the
// concentrated and equipment losses at each section's end, figures the report shows.
#include "circuit/profile_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "circuit/circuit_file.h"
#include "circuit/circuit_report.h"
#include "circuit/profile_chart.h"
#include "circuit_fixture.h"

namespace {

// A figure of a report row: the characters [from, to) read as a number.
double figure(const std::string& row, std::size_t from, std::size_t to) {
  return std::stod(row.substr(from, to - from));
}

TEST(ProfileSteps, EachStepIsTheReportsConcentratedPlusEquipmentLoss) {
  const Catalogue& catalogue = shipped_catalogue();
  const CircuitRead read =
      read_circuit_file(VELNARO_SOURCE_DIR "/docs/circuito_esempio_potenze.csv", catalogue);
  ASSERT_FALSE(read.error) << read.error->text();
  const CircuitResult result = size_circuit(read.circuit, catalogue);
  ASSERT_EQ(result.failure, CircuitFailure::none);
  const CircuitReport report = circuit_report(read.circuit, result, catalogue, "esempio");
  const ProfileSteps p = index_profile_steps(read.circuit, result);

  ASSERT_EQ(p.marks.size(), result.index_chain.size());
  ASSERT_EQ(p.distance.size(), 2 * p.marks.size() + 1);
  EXPECT_EQ(p.distance[0], 0);
  EXPECT_EQ(p.loss[0], 0);
  double length = 0, before = 0;
  for (std::size_t k = 0; k < p.marks.size(); ++k) {
    const int i = result.index_chain[k];
    const ProfileMark& m = p.marks[k];
    length += read.circuit.sections[i].length;
    // The section's row in the report: its number, concentrated and equipment losses.
    const std::string& row = report.section_rows[i];
    EXPECT_EQ(m.number, static_cast<int>(figure(row, 0, 6)));
    EXPECT_NEAR(m.step, figure(row, 80, 89) + figure(row, 89, 98), 0.1 + 1e-9) << row;
    EXPECT_NEAR(m.loss, figure(row, 108, 119), 0.05 + 1e-9) << row;
    EXPECT_EQ(m.distance, length);
    // The slope over the section's length, then the step straight up at its end.
    EXPECT_EQ(p.distance[2 * k + 1], length);
    EXPECT_EQ(p.distance[2 * k + 2], length);
    EXPECT_NEAR(p.loss[2 * k + 1] - before, result.sections[i].distributed, 1e-6);
    EXPECT_NEAR(p.loss[2 * k + 2] - p.loss[2 * k + 1], m.step, 1e-9);
    before = p.loss[2 * k + 2];
  }
  // The boiler's 12,000 Pa and the radiators' 9,000 Pa are steps, not slopes.
  EXPECT_GE(p.marks.front().step, 12000);
  EXPECT_GE(p.marks.back().step, 9000);
  EXPECT_EQ(p.loss.back(), result.index_loss);

  CircuitResult failed;
  failed.failure = CircuitFailure::unsized;
  EXPECT_TRUE(index_profile_steps(read.circuit, failed).marks.empty());
}

// The chart of a profile: its line, a mark with each section's number at its end,
// axes from the pump or fan to the last step; nothing for a circuit that failed.
TEST(ProfileChart, IsTheProfilesLineAndMarks) {
  ProfileSteps p;
  p.distance = {0, 6, 6, 20, 20};
  p.loss = {0, 600, 13000, 15000, 15000};
  p.marks = {{1, 6, 12400, 13000}, {12, 20, 0, 15000}};
  const ChartSpec chart_spec = profile_chart_spec(p, "CIRCUITO PIU SFAVORITO");
  EXPECT_EQ(chart_spec.caption, "CIRCUITO PIU SFAVORITO");
  ASSERT_TRUE(chart_spec.axes);
  EXPECT_EQ(chart_spec.axes->x_title, "m");
  EXPECT_EQ(chart_spec.axes->y_title, "Pa");
  EXPECT_EQ(chart_spec.axes->label_columns, 1);
  EXPECT_EQ(chart_spec.axes->x_max, 20);
  EXPECT_EQ(chart_spec.axes->y_max, 15000);
  ASSERT_EQ(chart_spec.curves.size(), 1u);
  EXPECT_EQ(chart_spec.curves[0].x, p.distance);
  EXPECT_EQ(chart_spec.curves[0].y, p.loss);
  ASSERT_EQ(chart_spec.marks.size(), 2u);
  EXPECT_EQ(chart_spec.marks[1].label, "12");
  EXPECT_EQ(chart_spec.marks[1].x, 20);
  EXPECT_EQ(chart_spec.marks[0].y, 13000);

  const ChartSpec none = profile_chart_spec(ProfileSteps{}, "CIRCUITO");
  EXPECT_FALSE(none.axes);
  EXPECT_TRUE(none.caption.empty());  // the window keeps its own
}

}  // namespace

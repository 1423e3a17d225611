// The verification report, the design search and its report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/arithmetic.h"
#include "report/report_source.h"
#include "support/expected_reports.h"
#include "water/archive_listings.h"
#include "water/pipe_chart_points.h"
#include "water/water_hydraulics.h"
#include "water/water_reports.h"
#include "water_fixture.h"

namespace {

// The report the viewer was given last, as the window gives it: a calculation that
// fails or finds nothing to report gives none.
Report shown_report;

// Returns a copy of the shown lines; when no calculation has handed over a report, it still holds
// what SetUp or put_old_report left.
std::vector<std::string> report_lines() {
  return shown_report.lines;
}

// Plants a one-line report so a test can check that a failing or empty calculation leaves it in
// place.
void put_old_report() {
  shown_report = report_of({"vecchio rapporto"});
}

// Series 1: pipes of inner diameter 12, 16, 20 and 26 mm (codes 1 to 4); series 2:
// one pipe (code 5) and so no range; pipe 6 has no series, pipe 7 is empty.
class WaterReports : public testing::Test {
 protected:
  // shown_report is a namespace-level global, so it is reset before each test; the tables get 7
  // pipes and 3 series, with series 2 ranging from pipe 5 to pipe 0 and series 3 holding only the
  // zero-diameter pipe 7.
  void SetUp() override {
    shown_report = Report{};
    clear_archive_tables(archive, 7, 3);
    archive.series[1] = make_series("ACCIAIO NERO EN 10255 serie media", 7850, 45, 1, 4);
    archive.series[2] = make_series("UNICO", 7850, 45, 5, 0);
    archive.series[3] = make_series("VUOTA", 7850, 45, 7, 7);
    archive.pipes[1] = make_pipe("DN 12", 16.0, 12.0, 1);
    archive.pipes[2] = make_pipe("DN 16", 20.0, 16.0, 1);
    archive.pipes[3] = make_pipe("DN 20", 26.9, 20.0, 1);
    archive.pipes[4] = make_pipe("DN 26", 33.7, 26.0, 1);
    archive.pipes[5] = make_pipe("SOLO", 33.7, 26.0, 2);
    archive.pipes[6] = make_pipe("SENZA SERIE", 26.9, 20.0, 0);
    archive.pipes[7] = make_pipe("VUOTO", 0.0, 0.0, 3);
    // The default inputs (0.5 m³/h, 1 m, k = 0, 300 Pa/m by allowable loss in series 1) are the
    // case in which the design search picks pipe 3.
    water = at_water_temperature({}, 20.0);
    water.roughness = 250.0;
    in.water_flow = 0.5;
    in.pipe_length = 1.0;
    in.loss_coefficient = 0.0;
    in.allowable_value = 300.0;
    in.chosen_series = 1;
    in.design_criterion = PipeCriterion::allowable_loss;
    in.roughness_text = "250";
  }

  // As the water window does: the pipe chosen comes into hand, the report is shown, and
  // the water's figures are those the calculation left.
  std::string write_verification_report(std::int32_t code, const WaterInputs& inputs) {
    // choice is updated before the computation; VerificationOfPipeWithoutSeriesOrWithoutChoice
    // relies on code 0 leaving the pipe already in choice in view.
    select_pipe(code);
    PipeVerification v = verification_report(archive, choice, inputs, water);
    // Carrying the state forward makes the next calculation start from the figures this one left,
    // so values such as the friction factor or Reynolds number set on water can reach the report.
    water = v.state;
    shown_report = v.report;
    return shown_report.caption;
  }
  // Only a found code (found > 0) moves choice.pipe, and only a reported result replaces the shown
  // report, so every other result leaves the old report; choice.code is never set here and stays
  // 0.
  DesignOutcome search(const WaterInputs& inputs) {
    DesignOutcome out = run_design_search(archive, inputs, water);
    water = out.state;
    if (out.found > 0) choice.pipe = archive.pipe(out.found);
    if (out.result == DesignResult::reported) shown_report = out.report;
    return out;
  }
  void select_pipe(std::int32_t code) { choice = choose_pipe(archive, code, choice); }

  PipeArchive archive;
  HydraulicState water;
  PipeChoice choice;
  WaterInputs in;
};

// The caption is the report's first line, and the choice takes pipe 3's 20 mm inner diameter.
TEST_F(WaterReports, VerificationOfTheTwentyMillimetrePipe) {
  std::string caption = write_verification_report(3, in);
  const std::vector<std::string>& expected = kWaterVerificationDn20;
  EXPECT_EQ(report_lines(), expected);
  EXPECT_EQ(caption, expected[0]);
  EXPECT_EQ(choice.pipe.inner_diameter, 20.0);
}

// The roughness text is printed as typed, leading spaces included; k = 2 brings the concentrated
// loss to 195.1 Pa.
TEST_F(WaterReports, VerificationWithConcentratedLoss) {
  in.loss_coefficient = 2.0;
  in.roughness_text = "     250.0";
  write_verification_report(3, in);
  auto lines = report_lines();
  ASSERT_EQ(lines.size(), 19u);
  EXPECT_EQ(lines[12], "RUGOSITA ASSOLUTA=     250.0");
  EXPECT_EQ(lines[16], "PERDITA DI CARICO TOTALE IN PASCAL=     420.0");
  EXPECT_EQ(lines[18], "PERDITA DI CARICO concentrata IN PASCAL=     195.1");
}

// With no flow, velocity, Reynolds number and losses print as zero, but Lamda shows the friction
// factor already held in water.
TEST_F(WaterReports, VerificationWithZeroFlowKeepsTheFrictionFactor) {
  water.friction_factor = 0.0321;
  in.water_flow = 0.0;
  write_verification_report(3, in);
  auto lines = report_lines();
  EXPECT_EQ(lines[9], "VELOCITA[m/s]=     0.000");
  EXPECT_EQ(lines[10], "Lamda=    0.0321");
  EXPECT_EQ(lines[11], "NUMERO DI  REYNOLDS=         0");
  EXPECT_EQ(lines[14], "PERDITA DI CARICO TOTALE IN MT H2O=     0.000");
  for (int i = 15; i < 19; ++i) EXPECT_EQ(lines[i].substr(lines[i].size() - 10), "       0.0") << i;
}

// Pipe 6 has series 0, so the SERIE line is empty; the Reynolds number printed is the 4321 already
// in water, and the distributed loss is 0.0.
TEST_F(WaterReports, VerificationOfPipeWithoutSeriesOrWithoutChoice) {
  water.reynolds = 4321.0;
  write_verification_report(6, in);
  auto lines = report_lines();
  EXPECT_EQ(lines[1], "SERIE=");
  EXPECT_EQ(lines[11], "NUMERO DI  REYNOLDS=      4321");
  EXPECT_EQ(lines[17], "PERDITA DI CARICO distribuita IN PASCAL=       0.0");

  // No pipe chosen: no distributed loss; the pipe last selected anywhere is shown.
  select_pipe(3);
  // 0.442 m/s is 0.5/3600 m³/s over π·0.010² m².
  write_verification_report(0, in);
  lines = report_lines();
  EXPECT_EQ(lines[0], "TUBAZIONE=DN 20          ");
  EXPECT_EQ(lines[9], "VELOCITA[m/s]=     0.442");
  EXPECT_EQ(lines[17], "PERDITA DI CARICO distribuita IN PASCAL=       0.0");
}

// "RUGOSITA ASSOLUTA=" is 18 characters, so 112 of the 200 nines remain in a line of 130.
TEST_F(WaterReports, LongTextsAreCut) {
  archive.series[1] = make_series(std::string(40, 'S'), 7850, 45, 1, 4);
  in.roughness_text = std::string(200, '9');
  write_verification_report(3, in);
  auto lines = report_lines();
  EXPECT_EQ(lines[1], "SERIE=" + std::string(40, 'S'));
  EXPECT_EQ(lines[12].size(), 130u);
}

// The throw leaves write_verification_report before shown_report is assigned.
TEST_F(WaterReports, EmptyPipeRecordFaultKeepsThePreviousReport) {
  put_old_report();
  EXPECT_THROW(write_verification_report(7, in), ArithmeticError);
  EXPECT_EQ(report_lines(), std::vector<std::string>{"vecchio rapporto"});
}

// criterion is the raw PipeCriterion value, 1 for allowable loss and 2 for allowable velocity in
// these cases; found is the expected pipe code, 0 for none; name becomes the test name, so it may
// hold only letters, digits and underscores.
struct SearchCase {
  const char* name;
  int criterion;
  double allowable;
  double length;
  int series;
  DesignResult result;
  int found;
};

class DesignSearch : public WaterReports, public testing::WithParamInterface<SearchCase> {};

// Each case starts from the old report: reported cases replace it with 20 lines, no_pipe carries
// an empty report, and the two limit failures leave the old one shown.
TEST_P(DesignSearch, FindsTheFirstPipeThatMeetsTheCriterion) {
  const SearchCase& c = GetParam();
  in.design_criterion = static_cast<PipeCriterion>(c.criterion);
  in.allowable_value = c.allowable;
  in.pipe_length = c.length;
  in.chosen_series = static_cast<std::uint16_t>(c.series);
  put_old_report();
  DesignOutcome out = search(in);
  EXPECT_EQ(out.result, c.result);
  EXPECT_EQ(out.found, c.found);
  switch (c.result) {
    case DesignResult::reported:
      EXPECT_EQ(out.report.lines.size(), 20u);
      EXPECT_EQ(out.report.caption, out.report.lines[0]);
      EXPECT_EQ(choice.pipe.inner_diameter, archive.pipes[c.found].inner_diameter);
      break;
    case DesignResult::series_below_one:
    case DesignResult::limits_not_found:
      EXPECT_EQ(report_lines(), std::vector<std::string>{"vecchio rapporto"});
      break;
    default:
      EXPECT_TRUE(out.report.lines.empty());
  }
  EXPECT_EQ(choice.code, 0);
}

// At 0.5 m³/h the velocities are 1.228, 0.691, 0.442 and 0.262 m/s for 12 to 26 mm, so 1 m/s is
// first met at 16 mm and 0.2 by none; length 0 gives no loss, so the first pipe meets 50; series
// 30 was never filled.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesignSearch,
    testing::Values(
        SearchCase{"loss_300_finds_20mm", 1, 300, 1, 1, DesignResult::reported, 3},
        SearchCase{"loss_100_finds_26mm", 1, 100, 1, 1, DesignResult::reported, 4},
        SearchCase{"loss_50_finds_none", 1, 50, 1, 1, DesignResult::no_pipe, 0},
        SearchCase{"velocity_1_finds_16mm", 2, 1, 1, 1, DesignResult::reported, 2},
        SearchCase{"velocity_02_finds_none", 2, 0.2, 1, 1, DesignResult::no_pipe, 0},
        SearchCase{"no_length_takes_the_first", 1, 50, 0, 1, DesignResult::reported, 1},
        SearchCase{"one_pipe_series_has_no_limits", 1, 300, 1, 2, DesignResult::limits_not_found,
                   0},
        SearchCase{"empty_series_has_no_limits", 1, 300, 1, 30, DesignResult::limits_not_found, 0},
        SearchCase{"no_series_chosen", 1, 300, 1, 0, DesignResult::series_below_one, 0}),
    [](const testing::TestParamInfo<SearchCase>& info) { return info.param.name; });

TEST(DesignMessages, Texts) {
  EXPECT_STREQ(design_message(DesignResult::series_below_one), "serie<1!");
  EXPECT_STREQ(design_message(DesignResult::limits_not_found), "limiti non trovati!");
  EXPECT_STREQ(design_message(DesignResult::no_pipe),
               "nessuna tubazione secondo i criteri assegnati!");
  EXPECT_STREQ(design_message(DesignResult::reported), "");
}

// The caption is 38 characters: "TUBAZIONE selezionata =" is 23, and the pipe name is padded to
// 15.
TEST_F(WaterReports, DesignReportByAllowableLoss) {
  DesignOutcome out = search(in);
  const std::vector<std::string>& expected = kWaterDesignByLossDn20;
  EXPECT_EQ(report_lines(), expected);
  EXPECT_EQ(out.report.caption, expected[0]);
  EXPECT_EQ(expected[0].size(), 38u);
}

// The 12 mm pipe already runs at 1.228 m/s, within 1.5, so the search stops at code 1; 250 µm over
// 12000 µm gives its relative roughness.
TEST_F(WaterReports, DesignReportByAllowableVelocity) {
  in.design_criterion = PipeCriterion::allowable_velocity;
  in.allowable_value = 1.5;
  DesignOutcome out = search(in);
  EXPECT_EQ(out.found, 1);
  auto lines = report_lines();
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[14], "velocita assegnata[m/s]=       1.5");
  EXPECT_EQ(lines[7], "VELOCITA[m/s]=     1.228");
  // The report shows the found pipe's own friction values, not the last candidate's.
  EXPECT_NEAR(water.relative_roughness, 250.0 / 12000.0, 1e-15);
}

// Series 3 ranges over pipe 7 alone, whose zero diameter raises the fault.
TEST_F(WaterReports, DesignCandidateWithZeroDiameterIsAnArithmeticFault) {
  in.chosen_series = 3;
  EXPECT_THROW(search(in), ArithmeticError);
}

// The computations read only their arguments: two archives side by side each give
// their own report, in either order and however often, and a listing or a chart
// between them changes nothing.
TEST_F(WaterReports, ReportsDependOnlyOnTheArchiveAndFiguresGiven) {
  PipeArchive wider = archive;
  wider.pipes[3] = make_pipe("DN 20", 26.9, 21.0, 1);
  const PipeChoice pipe = choose_pipe(archive, 3);
  const PipeChoice wider_pipe = choose_pipe(wider, 3);
  const Report first = verification_report(archive, pipe, in, water).report;
  const Report other = verification_report(wider, wider_pipe, in, water).report;
  EXPECT_EQ(other.lines[2], "DIAMETRO INTERNO:[MM]      21.00");
  std::string row;
  pipe_listing_row(wider, 3, row);
  (void)pipe_chart_points(wider, 4, at_water_temperature(water, 80));
  (void)run_design_search(wider, in, water);
  EXPECT_EQ(verification_report(archive, pipe, in, water).report.lines, first.lines);
  EXPECT_EQ(verification_report(wider, wider_pipe, in, water).report.lines, other.lines);
  EXPECT_NE(first.lines[16], other.lines[16]);
}

}  // namespace

// The verification report of a duct, alone and reached from a search row.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "air/air_properties.h"
#include "air/duct_case.h"
#include "air/duct_report.h"
#include "air/duct_search.h"
#include "base/arithmetic.h"
#include "duct_fixture.h"
#include "report/report_source.h"
#include "support/expected_reports.h"

namespace {

// The report the viewer was given last, as the window gives it.
Report shown_report;

// Returns a copy, so a later report does not change lines a test already holds.
std::vector<std::string> report_lines() {
  return shown_report.lines;
}

// shown_report is replaced only when a report is produced; otherwise the previous one stays.
bool duct_report_lines() {
  std::optional<Report> report = duct_verification_report();
  if (report) shown_report = std::move(*report);
  return report.has_value();
}

class DuctReport : public testing::Test {
 protected:
  void SetUp() override {
    shown_report = Report{};
    // Two circular ducts (200 and 250) and one rectangular. The series is set before
    // set_series_range so the range is taken for the circular series.
    set_duct_table({{200, 0}, {250, 0}, {300, 200}});
    set_standard_air();
    set_standard_case();
    duct_case.series = DuctSeries::circular;
    set_series_range();
  }
  // A search under `criterion` with a wide tolerance, then the report of its first row.
  void report_from_first_row(int criterion) {
    // The wide tolerance lets the search find rows. Its first row must be code 1, which then
    // becomes the selected duct for the report.
    duct_case.criterion = static_cast<DuctCriterion>(criterion);
    duct_case.tolerance = 1000.0;
    ASSERT_TRUE(design_search());
    ASSERT_EQ(found_codes[1], 1);
    duct_case.selected_duct = found_codes[1];
    ASSERT_TRUE(duct_report_lines());
  }
};

TEST_F(DuctReport, VerificationOfCircular200) {
  duct_case.selected_duct = 1;
  duct_case.verify_mode = true;
  ASSERT_TRUE(duct_report_lines());
  // A verification is the computed lines followed directly by the loss lines, with no design lines
  // between.
  std::vector<std::string> expected = kDuct200ComputedLines;
  expected.insert(expected.end(), kDuct200LossLines.begin(), kDuct200LossLines.end());
  EXPECT_EQ(report_lines(), expected);
  EXPECT_EQ(duct_report_title(1), "TUBAZIONE selezionata = D=  200       ");
  EXPECT_NEAR(duct_case.total_loss, 37.794, 0.0005);
  EXPECT_NEAR(duct_case.velocity, 4.421, 0.0005);
}

// A rectangular duct: the velocity in the equivalent circular duct, from which the
// losses are computed, then the air's real mean velocity Q / (A x B) in the same column,
// in the verification and in the design report.
TEST_F(DuctReport, ARectangularDuctAlsoShowsItsRealMeanVelocity) {
  // One 350 x 200 duct at 1800 m3/h: 0.5 m3/s over 0.07 m2 gives the real 7.143 m/s, while the
  // losses use 7.759 from the equivalent circular duct.
  set_duct_table({{350, 200}});
  duct_case.flow = 1800.0;
  duct_case.selected_duct = 1;
  duct_case.criterion = DuctCriterion::allowable_velocity;
  duct_case.design_value = 7.0;
  for (const bool verify : {true, false}) {
    SCOPED_TRACE(verify ? "verification" : "design");
    duct_case.verify_mode = verify;
    ASSERT_TRUE(duct_report_lines());
    const std::vector<std::string> lines = report_lines();
    const auto at = std::find(lines.begin(), lines.end(), "VELOCITA         [m/s]      7.759");
    // at + 2 must lie inside the lines before at[1] and at[2] are read; on failure all lines are
    // printed.
    ASSERT_LT(at + 2, lines.end()) << testing::PrintToString(lines);
    EXPECT_EQ(at[1], "VELOCITA MEDIA REALE [m/s]  7.143");
    EXPECT_EQ(at[1].size(), at[0].size()) << "the figures end in the same column";
    EXPECT_EQ(at[2].rfind(verify ? "PERDITA DI CARICO TOTALE IN MM H2O=" : "velocita assegnata", 0),
              0u)
        << at[2];
    EXPECT_NEAR(duct_case.velocity, 7.759, 0.0005) << "the losses' velocity stays";
  }
}

TEST_F(DuctReport, TheRoughnessIsShownAsTyped) {
  duct_case.selected_duct = 1;
  duct_case.verify_mode = true;
  // Spaces and exponent form are kept: the text goes into the report unparsed.
  duct_case.roughness_text = " 2.5e2 ";
  ASSERT_TRUE(duct_report_lines());
  EXPECT_EQ(report_lines()[2], "RUGOSITA ASSOLUTA[micron]= 2.5e2 ");
}

TEST_F(DuctReport, NoSelectedDuctLeavesTheBufferAlone) {
  // A report set beforehand must survive a call that has no duct to report.
  shown_report = report_of({"earlier report"});
  duct_case.selected_duct = 0;
  duct_case.verify_mode = true;
  EXPECT_FALSE(duct_report_lines());
  EXPECT_EQ(report_lines().size(), 1u);
  EXPECT_EQ(report_lines()[0], "earlier report");
}

struct DesignCase {
  const char* name;
  int criterion;
  double edit2;  // design value, or previous velocity for criterion 3
  std::vector<std::string> design_lines;
  const char* deviation_line;
  const char* header;
};
void PrintTo(const DesignCase& c, std::ostream* os) {
  *os << c.name;
}

class DuctDesignReport : public DuctReport, public testing::WithParamInterface<DesignCase> {};

TEST_P(DuctDesignReport, ComparesWithTheCriterionAndListsTheSearch) {
  const DesignCase& c = GetParam();
  // Criterion 3 compares with the previous branch's velocity rather than a design value, so edit2
  // goes to a different field.
  if (c.criterion == 3)
    duct_case.previous_velocity = c.edit2;
  else
    duct_case.design_value = c.edit2;
  report_from_first_row(c.criterion);
  ASSERT_EQ(found_count, 2);  // both circular ducts

  // A design report puts its criterion lines between the computed and loss lines, then the
  // deviation, a blank line, the search header and the numbered rows.
  std::vector<std::string> expected = kDuct200ComputedLines;
  expected.insert(expected.end(), c.design_lines.begin(), c.design_lines.end());
  expected.insert(expected.end(), kDuct200LossLines.begin(), kDuct200LossLines.end());
  expected.push_back(c.deviation_line);
  expected.push_back("");
  expected.push_back(c.header);
  // Each row is prefixed with its number, right-aligned in three places, and a space.
  expected.push_back("  1 " + found_rows[1]);
  expected.push_back("  2 " + found_rows[2]);
  EXPECT_EQ(report_lines(), expected);
}

// The first two deviations are (computed - design)/computed: (37.794 - 12)/37.794 gives 68.2% and
// (4.421 - 2.5)/4.421 gives 43.5%.
INSTANTIATE_TEST_SUITE_P(
    Criteria, DuctDesignReport,
    testing::Values(
        DesignCase{"AllowableLoss",
                   1,
                   1.2,
                   {"PERDITA assegnata(in pascal/metro)=     1.200 totale=    12.000"},
                   "Scostamento % fra i valori calcolati e quelli di progetto=      68.2",
                   "         canale         perdita       ass         toll%"},
        DesignCase{"AllowableVelocity",
                   2,
                   2.5,
                   {"velocita assegnata[m/s]=     2.500"},
                   "Scostamento % fra i valori calcolati e quelli di progetto=      43.5",
                   "         canale         velocita      ass         toll%"},
        DesignCase{"StaticRegain",
                   3,
                   5.0,
                   {"Progetto a recupero di statica recupero di pressione statica(guadagno)=     "
                    "3.286",
                    "velocita ramo precedente=     5.000"},
                   "Scostamento % fra i valori calcolati e quelli di progetto=     -91.3",
                   "         canale         perdita       guad        toll%"}),
    [](const auto& info) { return info.param.name; });

TEST_F(DuctReport, ZeroFlowDesignReportIsAnArithmeticFault) {
  duct_case.selected_duct = 1;
  duct_case.flow = 0.0;
  duct_case.design_value = 1.2;
  duct_case.previous_velocity = 5.0;
  // In design mode, zero flow must throw ArithmeticError under each of the three criteria.
  for (int criterion : {1, 2, 3}) {
    duct_case.criterion = static_cast<DuctCriterion>(criterion);
    duct_case.verify_mode = false;
    EXPECT_THROW(duct_report_lines(), ArithmeticError) << "criterion " << criterion;
  }
  // A verification of the same zero flow has nothing to divide by.
  duct_case.verify_mode = true;
  // The verification of the same case succeeds; the fourth line from the end, the total in mm H2O,
  // reads 0.00.
  ASSERT_TRUE(duct_report_lines());
  EXPECT_EQ(report_lines()[report_lines().size() - 4],
            "PERDITA DI CARICO TOTALE IN MM H2O=      0.00");
}

}  // namespace

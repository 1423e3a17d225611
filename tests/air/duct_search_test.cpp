// The design search: rows, headers, the 20-row cap, tolerances, faults.
#include <gtest/gtest.h>

#include <vector>

#include "air/duct_case.h"
#include "air/duct_flow.h"
#include "air/duct_search.h"
#include "base/arithmetic.h"
#include "duct_fixture.h"
#include "report/report_source.h"

namespace {

class DuctSearch : public testing::Test {
 protected:
  void SetUp() override {
    set_duct_table({{200, 0}, {250, 0}, {300, 200}, {400, 200}});
    set_standard_air();
    set_standard_case();
    duct_case.series = DuctSeries::circular;
    set_series_range();
  }
  std::vector<int> codes() const {
    return {found_codes.begin() + 1, found_codes.begin() + 1 + found_count};
  }
};

TEST_F(DuctSearch, HeadersAre55Characters) {
  EXPECT_EQ(search_header(DuctCriterion::allowable_loss),
            "         canale         perdita       ass         toll%");
  EXPECT_EQ(search_header(DuctCriterion::allowable_velocity),
            "         canale         velocita      ass         toll%");
  EXPECT_EQ(search_header(DuctCriterion::static_regain),
            "         canale         perdita       guad        toll%");
  for (int c : {1, 2, 3}) EXPECT_EQ(search_header(static_cast<DuctCriterion>(c)).size(), 55u);
}

TEST_F(DuctSearch, RowsShowComputedReferenceAndDeviationByCriterion) {
  duct_case.tolerance = 1000.0;
  duct_case.design_value = 1.2;
  duct_case.criterion = DuctCriterion::allowable_loss;
  ASSERT_TRUE(design_search());
  EXPECT_EQ(found_rows[1], " D=  200            37.794    12.000       68.2");

  duct_case.design_value = 2.5;
  duct_case.criterion = DuctCriterion::allowable_velocity;
  ASSERT_TRUE(design_search());
  EXPECT_EQ(found_rows[1], " D=  200             4.421     2.500       43.5");

  duct_case.previous_velocity = 5.0;
  duct_case.criterion = DuctCriterion::static_regain;
  ASSERT_TRUE(design_search());
  EXPECT_EQ(found_rows[1], " D=  200            37.794     3.286      -91.3");
  EXPECT_EQ(codes(), (std::vector<int>{1, 2}));

  Report report;
  append_matches_to_report(report);
  ASSERT_EQ(report.lines.size(), 2u);
  EXPECT_EQ(report.lines[0], "  1 " + found_rows[1]);
  EXPECT_EQ(report.lines[1], "  2 " + found_rows[2]);
}

TEST_F(DuctSearch, RectangularSeriesFollowsTheCircularRun) {
  EXPECT_EQ(last_circular_duct(), 2);
  EXPECT_EQ(duct_case.first_code, 1);
  EXPECT_EQ(duct_case.last_code, 2);
  duct_case.series = DuctSeries::rectangular;
  set_series_range();
  EXPECT_EQ(duct_case.first_code, 3);
  EXPECT_EQ(duct_case.last_code, 4);
  duct_case.tolerance = 1000.0;
  duct_case.criterion = DuctCriterion::allowable_velocity;
  duct_case.design_value = 2.5;
  ASSERT_TRUE(design_search());
  EXPECT_EQ(codes(), (std::vector<int>{3, 4}));
  EXPECT_EQ(found_rows[1].substr(0, 16), "   300X  200    ");
}

TEST_F(DuctSearch, ToleranceDecidesAMatch) {
  duct_case.criterion = DuctCriterion::allowable_loss;
  duct_case.design_value = 1.2;  // D 200 deviates by 68.2 %
  duct_case.tolerance = 68.0;
  EXPECT_TRUE(design_search());
  EXPECT_EQ(codes(), std::vector<int>{2});
  duct_case.tolerance = 69.0;
  EXPECT_TRUE(design_search());
  EXPECT_EQ(codes(), (std::vector<int>{1, 2}));

  // Tolerance 0 keeps only an exact match; a negative one keeps nothing.
  duct_case.criterion = DuctCriterion::allowable_velocity;
  duct_case.design_value = duct_velocity(2, duct_case.flow);
  duct_case.tolerance = 0.0;
  EXPECT_TRUE(design_search());
  EXPECT_EQ(codes(), std::vector<int>{2});
  EXPECT_EQ(found_rows[1].substr(found_rows[1].size() - 10), "       0.0");
  duct_case.tolerance = -1.0;
  EXPECT_FALSE(design_search());
  EXPECT_EQ(found_count, 0);
}

TEST_F(DuctSearch, OnlyTheFirstTwentyMatchesInCodeOrder) {
  // Five large ducts that miss the allowable velocity, then 30 that meet it.
  set_duct_table({{1000, 0}, {1000, 0}, {1000, 0}, {1000, 0}, {1000, 0}, {200, 0}, {200, 0},
                  {200, 0},  {200, 0},  {200, 0},  {200, 0},  {200, 0},  {200, 0}, {200, 0},
                  {200, 0},  {200, 0},  {200, 0},  {200, 0},  {200, 0},  {200, 0}, {200, 0},
                  {200, 0},  {200, 0},  {200, 0},  {200, 0},  {200, 0},  {200, 0}, {200, 0},
                  {200, 0},  {200, 0},  {200, 0},  {200, 0},  {200, 0},  {200, 0}, {200, 0}});
  set_series_range();
  ASSERT_EQ(duct_case.last_code, 35);
  duct_case.criterion = DuctCriterion::allowable_velocity;
  duct_case.design_value = 2.5;
  duct_case.tolerance = 50.0;
  ASSERT_TRUE(design_search());
  std::vector<int> expected;
  for (int code = 6; code <= 25; ++code) expected.push_back(code);
  EXPECT_EQ(codes(), expected);
}

TEST_F(DuctSearch, ZeroFlowIsAnArithmeticFaultAndLeavesNoRows) {
  duct_case.tolerance = 1000.0;
  duct_case.design_value = 2.5;
  duct_case.criterion = DuctCriterion::allowable_velocity;
  ASSERT_TRUE(design_search());
  duct_case.flow = 0.0;
  duct_case.previous_velocity = 5.0;
  for (int criterion : {1, 2, 3}) {
    duct_case.criterion = static_cast<DuctCriterion>(criterion);
    EXPECT_THROW(design_search(), ArithmeticError) << "criterion " << criterion;
    EXPECT_EQ(found_count, 0);
  }
}

TEST_F(DuctSearch, ADuctOfDiameterZeroStopsTheSearchWithNoRows) {
  set_duct_table({{200, 0}, {0, 0}, {250, 0}});
  set_series_range();
  duct_case.tolerance = 1000.0;
  duct_case.design_value = 2.5;
  duct_case.criterion = DuctCriterion::allowable_velocity;
  EXPECT_THROW(design_search(), DuctError);
  EXPECT_EQ(found_count, 0);
}

TEST(DuctSeries, AnArchiveWithoutCircularDucts) {
  set_duct_table({{300, 200}, {400, 200}});
  duct_case.series = DuctSeries::circular;
  set_series_range();
  EXPECT_EQ(duct_case.first_code, 1);
  EXPECT_EQ(duct_case.last_code, 0);
  duct_case.series = DuctSeries::rectangular;
  set_series_range();
  EXPECT_EQ(duct_case.first_code, 1);
  EXPECT_EQ(duct_case.last_code, 2);
}

}  // namespace

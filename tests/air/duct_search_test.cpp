// The design search: rows, headers, the 20-row cap, tolerances, faults.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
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

// The search computed duct by duct with nothing passed over: every duct of the range,
// its row while fewer than 20 are found, and the fault of the first duct that raises.
std::string plain_search(const DuctCase& c) {
  std::string out;
  int rows = 0;
  try {
    for (std::int32_t code = c.first_code; code <= c.last_code; ++code) {
      double computed = 0, reference = 0, deviation = 0;
      if (c.criterion == DuctCriterion::allowable_velocity) {
        computed = ::duct_velocity(duct_archive, code, c.flow);
        reference = c.design_value;
        deviation = checked_div((computed - reference) * 100.0, computed);
      } else {
        const DuctLosses l =
            ::duct_losses(duct_archive, air_state, code, c.flow, c.length, c.k_factor);
        computed = l.total;
        if (c.criterion == DuctCriterion::allowable_loss) {
          reference = c.design_value * c.length;
          deviation = checked_div((computed - reference) * 100.0, computed);
        } else {
          const double v = l.flow.velocity;
          reference = checked((c.previous_velocity * c.previous_velocity - v * v) *
                              (air_state.density * 0.5));
          deviation = checked_div((reference - computed) * 100.0, computed);
        }
      }
      if (std::fabs(deviation) <= c.tolerance && rows < MAX_FOUND_DUCTS) {
        ++rows;
        out += found_duct(duct_archive, code, computed, reference, deviation).row + "\n";
      }
    }
  } catch (const std::exception& e) {
    return std::string("fault: ") + e.what();
  }
  return out;
}

// Random cases on a table of many circular and rectangular ducts: the search, which
// passes over the ducts it can prove not to match, lists what the plain search lists
// and raises what it raises.
TEST(DuctSearchPruning, ListsAndRaisesWhatAPlainSearchDoes) {
  duct_table.fill(TDuctRecord{});
  duct_count = 0;
  for (int d = 80; d <= 1250; d += 50) duct_table[++duct_count] = {static_cast<std::uint16_t>(d)};
  for (int a = 100; a <= 2000 && duct_count < DUCT_TABLE_SIZE; a += 100)
    for (int b = 50; b <= 1200 && duct_count < DUCT_TABLE_SIZE; b += 50)
      duct_table[++duct_count] = {static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b)};
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int listed = 0, faults = 0;
  for (int trial = 0; trial < 1500; ++trial) {
    set_standard_air();
    air_state.roughness = trial % 7 == 0 ? 0.0 : 500.0 * unit(random);
    if (trial % 11 == 0) set_air_properties(-10.0 + 60.0 * unit(random));
    set_standard_case();
    duct_case.series = trial % 3 == 0 ? DuctSeries::circular : DuctSeries::rectangular;
    set_series_range();
    // Criteria 1 to 3, and 4, which computes static regain as 3 does.
    duct_case.criterion = static_cast<DuctCriterion>(1 + trial % 4);
    duct_case.flow = trial % 50 == 0 ? 0.0 : std::exp(std::log(5.0) + std::log(2e4) * unit(random));
    duct_case.length = trial % 13 == 0 ? 0.0 : 50.0 * unit(random);
    duct_case.k_factor = trial % 17 == 0 ? -1.0 : 10.0 * unit(random);
    duct_case.tolerance = trial % 19 == 0 ? 0.0 : 40.0 * unit(random);
    duct_case.design_value = duct_case.criterion == DuctCriterion::allowable_velocity
                                 ? 12.0 * unit(random)
                                 : 4.0 * unit(random);
    duct_case.previous_velocity = 15.0 * unit(random);
    const std::string expected = plain_search(duct_case);
    std::string got;
    try {
      for (const FoundDuct& f : ::design_search(duct_archive, air_state, duct_case))
        got += f.row + "\n";
    } catch (const std::exception& e) {
      got = std::string("fault: ") + e.what();
    }
    ASSERT_EQ(got, expected) << "trial " << trial;
    if (got.rfind("fault", 0) == 0)
      ++faults;
    else if (!got.empty())
      ++listed;
  }
  EXPECT_GT(listed, 600);
  EXPECT_GT(faults, 10);
}

}  // namespace

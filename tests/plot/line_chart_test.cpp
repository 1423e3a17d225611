#include "plot/line_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "fake_canvas.h"
#include "plot/plot_device.h"

namespace {

TEST(ChartStepTable, HoldsTheOneTwoFiveSeries) {
  EXPECT_DOUBLE_EQ(chart_step_table[1], 0.00001);
  EXPECT_DOUBLE_EQ(chart_step_table[40], 100000000);
  for (int i = 1; i < 40; ++i) {
    double ratio = chart_step_table[i + 1] / chart_step_table[i];
    double expected = i % 3 == 2 ? 2.5 : 2;
    EXPECT_NEAR(ratio, expected, 1e-9) << i;
  }
}

struct NiceRangeCase {
  const char* name;
  double lo, hi;
  double step, rounded_lo, rounded_hi;
};

class ChartNiceRange : public ::testing::TestWithParam<NiceRangeCase> {};

TEST_P(ChartNiceRange, RoundsToWholeSteps) {
  const NiceRangeCase& c = GetParam();
  ChartRange r = chart_nice_range(c.lo, c.hi);
  EXPECT_DOUBLE_EQ(r.step, c.step);
  EXPECT_NEAR(r.lo, c.rounded_lo, 1e-12 * std::max(1.0, std::fabs(c.rounded_lo)));
  EXPECT_NEAR(r.hi, c.rounded_hi, 1e-12 * std::max(1.0, std::fabs(c.rounded_hi)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChartNiceRange,
    ::testing::Values(NiceRangeCase{"PipeFlows", 0.2827, 3.3929, 0.1, 0.2, 3.4},
                      NiceRangeCase{"WidenedHundred", 50, 150, 5, 50, 155},
                      NiceRangeCase{"ZeroStaysZero", 0, 0, 0.0000005, 0, 0},
                      NiceRangeCase{"ValueOnAStepStillGoesUpAStep", -7, 3, 0.5, -7.5, 3.5},
                      NiceRangeCase{"SpanAtATableValue", 0, 20, 1, 0, 21},
                      NiceRangeCase{"SpanJustBelowATableValue", 0, 19.99, 0.5, 0, 20},
                      NiceRangeCase{"HugeSpanTakesTheLastValue", 0, 3e8, 5e6, 0, 3.05e8},
                      NiceRangeCase{"NegativeEndsRoundAwayAndTowardZero", -10, -0.33, 0.25, -10.25,
                                    -0.25}),
    [](const auto& info) { return std::string(info.param.name); });

struct LabelCase {
  const char* name;
  ChartAxis axis;
  double step, value;
  const char* text;
};

class ChartLabelText : public ::testing::TestWithParam<LabelCase> {};

TEST_P(ChartLabelText, FormatsTheTickValue) {
  const LabelCase& c = GetParam();
  chart_x_step = chart_y_step = c.step;
  EXPECT_EQ(chart_label_text(c.axis, c.value), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChartLabelText,
    ::testing::Values(
        LabelCase{"Zero", ChartAxis::X, 0.1, 0, "0"},
        LabelCase{"TenthDropsTrailingZero", ChartAxis::X, 0.1, 0.2, "0.2"},
        LabelCase{"WholeNumber", ChartAxis::X, 0.1, 2, "2"},
        LabelCase{"QuarterStep", ChartAxis::X, 0.25, 1.5, "1.5"},
        LabelCase{"HundredthStep", ChartAxis::X, 0.05, 0.125, "0.125"},
        LabelCase{"PointStaysWhenDecimalsAreZero", ChartAxis::X, 0.1, 2.0000001, "2."},
        LabelCase{"NegativeValue", ChartAxis::X, 0.5, -3.5, "-3.5"},
        LabelCase{"LargeValueHasNoDecimals", ChartAxis::X, 50000, 1234567.5, "1234568"},
        LabelCase{"TinyValueReadsZero", ChartAxis::X, 0.0000025, 0.00005, "0"},
        LabelCase{"StepBelowAThousandth", ChartAxis::X, 0.0005, 0.0125, "0.0125"},
        LabelCase{"SmallestStep", ChartAxis::X, 0.0000005, 2.0000005, "2.0000005"},
        LabelCase{"YAxisRightAligned", ChartAxis::Y, 5, 250, "     250"},
        LabelCase{"YAxisZero", ChartAxis::Y, 5, 0, "       0"},
        LabelCase{"YAxisLongTextLosesLeadingCharacters", ChartAxis::Y, 0.25, -123456.25,
                  "23456.25"}),
    [](const auto& info) { return std::string(info.param.name); });

// A chart drawn on a fake screen of 1024 x 768 or a fake A4 page at 600 dpi.
class LineChartTest : public ::testing::Test {
 protected:
  FakeCanvas screen, paper;
  void SetUp() override {
    line_chart_start();
    plot_attach_screen(&screen);
    plot_attach_printer(&paper, 4960, 7016);
    display_width = 1024;
    display_height = 768;
    output_device = 0;
  }
  void TearDown() override {
    output_device = 0;
    plot_attach_screen(nullptr);
    plot_attach_printer(nullptr, 0, 0);
  }
  FakeCanvas& canvas() { return output_device == 1 ? paper : screen; }
  void begin(int device) {
    output_device = static_cast<std::uint8_t>(device);
    plot_begin();
    chart_label_columns = 1;
  }
  // The canvas row of a device y on the screen.
  static int row(double y) { return static_cast<int>(688 - y); }
  std::vector<DrawOp> texts_at_row(int y) {
    std::vector<DrawOp> out;
    for (const auto& op : canvas().texts())
      if (op.y == y) out.push_back(op);
    return out;
  }
  // Whether a line was drawn from (x1, y1) to (x2, y2), canvas points.
  bool has_line(int x1, int y1, int x2, int y2) {
    const auto& ops = canvas().ops;
    for (std::size_t i = 0; i + 1 < ops.size(); ++i)
      if (ops[i].kind == DrawOp::Move && ops[i].x == x1 && ops[i].y == y1 &&
          ops[i + 1].kind == DrawOp::Line && ops[i + 1].x == x2 && ops[i + 1].y == y2)
        return true;
    return false;
  }
};

TEST_F(LineChartTest, StartValues) {
  chart_label_columns = 3;
  margin_x = 12;
  line_chart_start();
  EXPECT_EQ(chart_label_columns, 0);
  EXPECT_EQ(margin_x, 0);
  EXPECT_EQ(label_column_chars, 9);
  EXPECT_EQ(origin_rows, 4);
}

TEST_F(LineChartTest, LaysTheChartOutInCharacterCells) {
  begin(0);
  chart_setup("mc/h", "Pa", 0.2827, 0.05, 3.3929, 6.3);
  EXPECT_DOUBLE_EQ(chart_x_step, 0.1);
  EXPECT_DOUBLE_EQ(world_x_min, 0.2);
  EXPECT_NEAR(world_x_max, 3.4, 1e-12);
  EXPECT_DOUBLE_EQ(chart_y_step, 0.25);
  EXPECT_EQ(world_y_min, 0);
  EXPECT_DOUBLE_EQ(world_y_max, 6.5);
  EXPECT_EQ(origin_x, 54);
  EXPECT_EQ(origin_y, 24);
  EXPECT_EQ(tick_length, 3);
  EXPECT_EQ(label_column, 54);
  // Both axes with their arrowheads, first of all.
  EXPECT_TRUE(has_line(54, 664, 1014, 664));
  EXPECT_TRUE(has_line(1014, 664, 1005, 670));
  EXPECT_TRUE(has_line(1005, 670, 1005, 658));
  EXPECT_TRUE(has_line(1005, 658, 1014, 664));
  EXPECT_TRUE(has_line(54, 664, 54, 0));
  EXPECT_TRUE(has_line(54, 0, 48, 6));
  EXPECT_TRUE(has_line(48, 6, 60, 6));
  EXPECT_TRUE(has_line(60, 6, 54, 0));
  // Titles: x at the right end below the axis, y at the top left.
  auto titles = texts_at_row(row(24 - 3 - 7.5));
  ASSERT_FALSE(titles.empty());
  EXPECT_EQ(titles.back().text, " mc/h");
  EXPECT_EQ(titles.back().x, 1014 - 36);
  auto y_title = texts_at_row(row(688 - 6));
  ASSERT_EQ(y_title.size(), 1u);
  EXPECT_EQ(y_title[0].text, " Pa");
  EXPECT_EQ(y_title[0].x, 54 - 42 - 3 - 9);
  // The first x labels and the first y label.
  EXPECT_EQ(titles[0].text, " 0.2");
  EXPECT_EQ(titles[0].x, 54 - 6);
  EXPECT_EQ(titles[1].text, " 0.4");
  auto zero = texts_at_row(row(24 + 8.25));
  ASSERT_EQ(zero.size(), 1u);
  EXPECT_EQ(zero[0].text, "       0");  // the blank, then 7 of the 8 characters
  EXPECT_EQ(zero[0].x, 54 - 42 - 3 - 6);
}

TEST_F(LineChartTest, TicksEveryStepLabelsEverySecondAndNoneOnTheLast) {
  // x 0..29 with step 1 rounds to 0..30: 31 ticks (0..30), the last one even.
  begin(0);
  chart_setup("0123456789", "Pa", 0, 0, 29, 59);
  ASSERT_DOUBLE_EQ(chart_x_step, 1);
  ASSERT_DOUBLE_EQ(world_x_max, 30);
  ASSERT_DOUBLE_EQ(scale_x, 32);
  for (int i = 0; i <= 30; ++i) {
    SCOPED_TRACE(i);
    const int dx = 54 + 32 * i;
    const bool major = has_line(dx, 664, dx, 667);
    const bool minor = has_line(dx, 664, dx, 665);
    EXPECT_EQ(major, i % 2 == 0 && i < 30);
    EXPECT_EQ(minor, i % 2 == 1);
  }
  // The 10-character title is drawn as its first 8, placed as if it had 10; labels
  // that would reach into its place are left out (dx up to 1014 - 15 * 6 = 924).
  auto row_texts = texts_at_row(row(13.5));
  ASSERT_EQ(row_texts.size(), 15u);  // labels 0, 2, ..., 26 and the title
  EXPECT_EQ(row_texts[13].text, " 26");
  EXPECT_EQ(row_texts.back().text, " 01234567");
  EXPECT_EQ(row_texts.back().x, 1014 - 72);
  EXPECT_EQ(chart_x_title, "01234567");

  // y 0..59 with step 2.5 rounds to 0..60: 25 ticks (0..24), the last one even.
  ASSERT_DOUBLE_EQ(chart_y_step, 2.5);
  ASSERT_DOUBLE_EQ(world_y_max, 60);
  int major = 0, minor = 0;
  for (int i = 0; i <= 24; ++i) {
    const int dy = row(24 + i * 2.5 * scale_y);
    major += has_line(51, dy, 48, dy);  // 0.8 to 1.8 tick lengths left of the axis
    minor += has_line(54, dy, 51, dy);
  }
  EXPECT_EQ(major, 12);
  EXPECT_EQ(minor, 12);
}

TEST_F(LineChartTest, AnOddLastTickIsAMinorTick) {
  begin(0);
  chart_setup("mc/h", "Pa", 0, 0, 30, 1);  // x rounds to 0..31
  ASSERT_DOUBLE_EQ(world_x_max, 31);
  const int last = static_cast<int>(54 + 31 * scale_x);
  EXPECT_TRUE(has_line(last, 664, last, 665));
}

TEST_F(LineChartTest, PrinterLabelsStandOneCharacterFurtherLeft) {
  begin(1);
  chart_setup("mc/h", "Pa", 0.2827, 0.05, 3.3929, 6.3);
  EXPECT_TRUE(screen.ops.empty());
  EXPECT_DOUBLE_EQ(origin_x, 9 * 44.64 + 446.4);
  EXPECT_DOUBLE_EQ(origin_y, 4 * 78.925);
  // y label of 0 at dy + 1.375 character heights, turned after truncation.
  const int label_row = 6314 - static_cast<int>(origin_y + 1.375 * 78.925);
  auto zero = texts_at_row(label_row);
  ASSERT_EQ(zero.size(), 1u);
  EXPECT_EQ(zero[0].x, static_cast<int>(origin_x - 7 * 44.64 - tick_length - 2 * 44.64));
  EXPECT_EQ(paper.texts().front().font, "times new roman");
}

TEST_F(LineChartTest, EqualEndsAreWidenedOnYOnly) {
  begin(0);
  chart_setup("mc/h", "Pa", 2, 100, 2, 100);
  EXPECT_DOUBLE_EQ(world_y_min, 50);
  EXPECT_DOUBLE_EQ(world_y_max, 155);
  EXPECT_DOUBLE_EQ(chart_y_step, 5);
  // The empty x span takes the smallest step; the axis is one step long around 2.
  EXPECT_DOUBLE_EQ(chart_x_step, 0.0000005);
  EXPECT_LE(world_x_min, 2);
  EXPECT_GE(world_x_max, 2);
  EXPECT_NEAR(world_x_max - world_x_min, 0.0000005, 1e-12);
}

TEST_F(LineChartTest, RangesOfZeroAreWidenedToOne) {
  begin(0);
  EXPECT_NO_THROW(chart_setup("mc/h", "Pa", 0, 0, 0, 0));
  EXPECT_EQ(world_x_min, 0);
  EXPECT_DOUBLE_EQ(world_x_max, 1.05);
  EXPECT_EQ(world_y_min, 0);
  EXPECT_DOUBLE_EQ(world_y_max, 1.05);
}

TEST_F(LineChartTest, CurveJoinsItsPointsInWorldUnits) {
  begin(0);
  chart_setup("mc/h", "Pa", 0, 0, 29, 29);  // both axes 0..30: 32 x, 22.13 y per unit
  ChartPoints xs{}, ys{};
  xs[1] = 0, ys[1] = 0;
  xs[2] = 10, ys[2] = 15;
  xs[3] = 30, ys[3] = 30;
  screen.ops.clear();
  chart_curve(1, xs, ys);
  EXPECT_TRUE(screen.ops.empty());
  EXPECT_EQ(world_scaling, 1);

  chart_curve(3, xs, ys);
  ASSERT_EQ(screen.ops.size(), 4u);
  EXPECT_TRUE(has_line(54, 664, 374, 332));
  EXPECT_TRUE(has_line(374, 332, 1014, 0));
}

TEST_F(LineChartTest, CurveReadsAtMostTwentyTwoPoints) {
  begin(0);
  chart_setup("mc/h", "Pa", 0, 0, 22, 22);
  ChartPoints xs{}, ys{};
  for (int i = 1; i <= CHART_MAX_POINTS; ++i) xs[i] = ys[i] = i;
  screen.ops.clear();
  chart_curve(40, xs, ys);
  EXPECT_EQ(screen.count(DrawOp::Line), 21);
}

}  // namespace

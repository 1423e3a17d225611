#include "plot/line_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include "base/arithmetic.h"
#include "fake_canvas.h"
#include "plot/chart_ticks.h"
#include "plot/plot_context.h"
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
                      NiceRangeCase{"SpanOfTheLastTableValue", 0, 1.5e8, 5e6, 0, 1.55e8},
                      NiceRangeCase{"BeyondTheTableTheSeriesGoesOn", 0, 3e8, 1e7, 0, 3.1e8},
                      NiceRangeCase{"HugeSpan", 1e12, 1.7e13, 5e11, 1e12, 1.75e13},
                      NiceRangeCase{"LargestSpans", -1.23e307, 1.23e307, 1e306, -1.3e307, 1.3e307},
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
  EXPECT_EQ(chart_label_text(c.step, c.value), c.text) << (c.axis == ChartAxis::X ? "x" : "y");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChartLabelText,
    ::testing::Values(
        LabelCase{"Zero", ChartAxis::X, 0.1, 0, "0"},
        LabelCase{"TenthDropsTrailingZero", ChartAxis::X, 0.1, 0.2, "0.2"},
        LabelCase{"WholeNumber", ChartAxis::X, 0.1, 2, "2"},
        LabelCase{"QuarterStep", ChartAxis::X, 0.25, 1.5, "1.5"},
        LabelCase{"HundredthStep", ChartAxis::X, 0.05, 0.125, "0.125"},
        LabelCase{"RoundingNoiseLeavesNoBarePoint", ChartAxis::X, 0.1, 2.9999999999999996, "3"},
        LabelCase{"NoiseBelowTheDecimalsIsDropped", ChartAxis::X, 0.1, 2.0000001, "2"},
        LabelCase{"NoiseAroundZeroHasNoSign", ChartAxis::Y, 0.1, -2.7755575615628914e-17, "0"},
        LabelCase{"StepTwoAndAHalfKeepsTheHalf", ChartAxis::X, 2.5, 7.5, "7.5"},
        LabelCase{"NegativeValue", ChartAxis::X, 0.5, -3.5, "-3.5"},
        LabelCase{"LargeValueHasNoDecimals", ChartAxis::X, 50000, 1234567.5, "1234568"},
        LabelCase{"TinyValueKeepsItsDigits", ChartAxis::X, 0.0000025, 0.00005, "0.00005"},
        LabelCase{"TinyValueInExponentFormWhenShorter", ChartAxis::X, 0.0000005, 0.0000025,
                  "2.5e-06"},
        LabelCase{"HugeValueInExponentForm", ChartAxis::Y, 5e12, 1.5e14, "1.5e+14"},
        LabelCase{"HugeNegativeValue", ChartAxis::Y, 1e7, -3e8, "-3e+08"},
        LabelCase{"SevenDigitsStayFixed", ChartAxis::Y, 50000, 9500000, "9500000"},
        LabelCase{"StepBelowAThousandth", ChartAxis::X, 0.0005, 0.0125, "0.0125"},
        LabelCase{"SmallestStep", ChartAxis::X, 0.0000005, 2.0000005, "2.0000005"},
        LabelCase{"YAxisLikeX", ChartAxis::Y, 5, 250, "250"},
        LabelCase{"YAxisZero", ChartAxis::Y, 5, 0, "0"},
        LabelCase{"LongTextIsKeptWhole", ChartAxis::Y, 0.25, -123456.25, "-123456.25"}),
    [](const auto& info) { return std::string(info.param.name); });

// A chart drawn on a fake screen of 1024 x 768 or a fake A4 page at 600 dpi.
class LineChartTest : public ::testing::Test {
 protected:
  FakeCanvas screen, paper;
  PlotContext on_screen = screen_plot_context(&screen, 1024, 768);
  PlotContext on_paper = printer_plot_context(&paper, 4960, 7016);
  int output_device = 0;  // the device drawn on: 0 the screen, 1 the paper
  ChartLayout chart = chart_layout(on_screen, {"x", "y", 0, 0, 1, 1});  // the last one laid out
  void SetUp() override {
    paper.char_px = 42;
    paper.line_px = 96;
  }
  FakeCanvas& canvas() { return output_device == 1 ? paper : screen; }
  const PlotContext& ctx() const { return output_device == 1 ? on_paper : on_screen; }
  void begin(int device) {
    output_device = device;
    plot_begin(ctx());
  }
  // A chart of one label column laid out and its axes drawn on the device.
  void chart_setup(const std::string& x_title, const std::string& y_title, double x_min,
                   double y_min, double x_max, double y_max) {
    ChartAxes axes{x_title, y_title, x_min, y_min, x_max, y_max};
    axes.label_columns = 1;
    chart = ::chart_setup(ctx(), axes);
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
  const ChartAxes axes;
  EXPECT_EQ(axes.label_columns, 0);
  EXPECT_EQ(on_screen.margin_x, 0);
  EXPECT_EQ(axes.label_column_chars, 9);
  EXPECT_EQ(axes.origin_rows, 4);
}

TEST_F(LineChartTest, LaysTheChartOutInCharacterCells) {
  begin(0);
  chart_setup("mc/h", "Pa", 0.2827, 0.05, 3.3929, 6.3);
  EXPECT_DOUBLE_EQ(chart.x.step, 0.1);
  EXPECT_DOUBLE_EQ(chart.window.x_min, 0.2);
  EXPECT_NEAR(chart.window.x_max, 3.4, 1e-12);
  EXPECT_DOUBLE_EQ(chart.y.step, 0.25);
  EXPECT_EQ(chart.window.y_min, 0);
  EXPECT_DOUBLE_EQ(chart.window.y_max, 6.5);
  EXPECT_EQ(chart.window.origin_x, 54);
  EXPECT_EQ(chart.window.origin_y, 24);
  EXPECT_EQ(chart.tick_length, 3);
  EXPECT_EQ(chart.label_column, 54);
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
  EXPECT_EQ(zero[0].text, " 0");
  // Right-aligned half a cell left of the dash: 54 - 1.8 * 3 - 3 - 2 * 5.
  EXPECT_EQ(zero[0].x, 35);
}

TEST_F(LineChartTest, TicksEveryStepLabelsEverySecondAndNoneOnTheLast) {
  // x 0..29 with step 1 rounds to 0..30: 31 ticks (0..30), the last one even.
  begin(0);
  chart_setup("0123456789", "Pa", 0, 0, 29, 59);
  ASSERT_DOUBLE_EQ(chart.x.step, 1);
  ASSERT_DOUBLE_EQ(chart.window.x_max, 30);
  ASSERT_DOUBLE_EQ(chart.window.scale_x, 32);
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
  EXPECT_EQ(chart.x_title, "01234567");

  // y 0..59 with step 2.5 rounds to 0..60: 25 ticks (0..24), the last one even.
  ASSERT_DOUBLE_EQ(chart.y.step, 2.5);
  ASSERT_DOUBLE_EQ(chart.window.y_max, 60);
  int major = 0, minor = 0;
  for (int i = 0; i <= 24; ++i) {
    const int dy = row(24 + i * 2.5 * chart.window.scale_y);
    major += has_line(51, dy, 48, dy);  // 0.8 to 1.8 tick lengths left of the axis
    minor += has_line(54, dy, 51, dy);
  }
  EXPECT_EQ(major, 12);
  EXPECT_EQ(minor, 12);
}

TEST_F(LineChartTest, AnOddLastTickIsAMinorTick) {
  begin(0);
  chart_setup("mc/h", "Pa", 0, 0, 30, 1);  // x rounds to 0..31
  ASSERT_DOUBLE_EQ(chart.window.x_max, 31);
  const int last = static_cast<int>(54 + 31 * chart.window.scale_x);
  EXPECT_TRUE(has_line(last, 664, last, 665));
}

TEST_F(LineChartTest, YLabelsEndHalfACellLeftOfTheirDashesOnScreenAndPaper) {
  for (int device : {0, 1}) {
    SCOPED_TRACE(device);
    begin(device);
    canvas().ops.clear();
    chart_setup("mc/h", "Pa", 0.2827, 0.05, 3.3929, 1234.5);
    const double right = chart.window.origin_x - 1.8 * chart.tick_length - 0.5 * ctx().char_width;
    const int label_row = static_cast<int>(
        output_device == 1 ? 6314 - std::trunc(chart.window.origin_y + 1.375 * 78.925)
                           : row(chart.window.origin_y + 1.375 * 6));
    int labels = 0;
    for (const DrawOp& op : canvas().texts()) {
      const int width = static_cast<int>(op.text.size()) * canvas().char_px;
      if (op.x + width > chart.window.origin_x || op.text == " Pa") continue;
      ++labels;
      EXPECT_NEAR(op.x + width, right, 1.0) << op.text;
    }
    EXPECT_GE(labels, 5);
    EXPECT_EQ(texts_at_row(label_row).size(), 1u);  // the label of 0
    EXPECT_EQ(canvas().texts().front().font, "times new roman");
  }
  EXPECT_DOUBLE_EQ(chart.window.origin_x, 9 * 44.64 + 446.4);
  EXPECT_DOUBLE_EQ(chart.window.origin_y, 4 * 78.925);
}

TEST_F(LineChartTest, EqualEndsAreWidenedOnYOnly) {
  begin(0);
  chart_setup("mc/h", "Pa", 2, 100, 2, 100);
  EXPECT_DOUBLE_EQ(chart.window.y_min, 50);
  EXPECT_DOUBLE_EQ(chart.window.y_max, 155);
  EXPECT_DOUBLE_EQ(chart.y.step, 5);
  // The empty x span takes the smallest step; the axis is one step long around 2.
  EXPECT_DOUBLE_EQ(chart.x.step, 0.0000005);
  EXPECT_LE(chart.window.x_min, 2);
  EXPECT_GE(chart.window.x_max, 2);
  EXPECT_NEAR(chart.window.x_max - chart.window.x_min, 0.0000005, 1e-12);
}

TEST_F(LineChartTest, RangesOfZeroAreWidenedToOne) {
  begin(0);
  EXPECT_NO_THROW(chart_setup("mc/h", "Pa", 0, 0, 0, 0));
  EXPECT_EQ(chart.window.x_min, 0);
  EXPECT_DOUBLE_EQ(chart.window.x_max, 1.05);
  EXPECT_EQ(chart.window.y_min, 0);
  EXPECT_DOUBLE_EQ(chart.window.y_max, 1.05);
}

TEST_F(LineChartTest, CurveJoinsItsPointsInWorldUnits) {
  begin(0);
  chart_setup("mc/h", "Pa", 0, 0, 29, 29);  // both axes 0..30: 32 x, 22.13 y per unit
  ChartPoints xs{}, ys{};
  xs[1] = 0, ys[1] = 0;
  xs[2] = 10, ys[2] = 15;
  xs[3] = 30, ys[3] = 30;
  screen.ops.clear();
  chart_curve(ctx(), chart, 1, xs, ys);
  EXPECT_TRUE(screen.ops.empty());

  chart_curve(ctx(), chart, 3, xs, ys);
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
  chart_curve(ctx(), chart, 40, xs, ys);
  EXPECT_EQ(screen.count(DrawOp::Line), 21);
}

TEST_F(LineChartTest, PolylineJoinsEveryPointHoweverMany) {
  begin(0);
  chart_setup("m", "Pa", 0, 0, 29, 29);
  screen.ops.clear();
  chart_polyline(ctx(), chart, {0}, {0});
  EXPECT_TRUE(screen.ops.empty());
  chart_polyline(ctx(), chart, {0, 10, 30}, {0, 15, 30});
  EXPECT_TRUE(has_line(54, 664, 374, 332));
  EXPECT_TRUE(has_line(374, 332, 1014, 0));
  // A chain longer than a curve's 22 points is drawn whole, to its last point.
  std::vector<double> xs, ys;
  for (int i = 0; i <= 30; ++i) xs.push_back(i), ys.push_back(i);
  screen.ops.clear();
  chart_polyline(ctx(), chart, xs, ys);
  EXPECT_EQ(screen.count(DrawOp::Line), 30);
  EXPECT_TRUE(has_line(982, 22, 1014, 0));
}

// The texts drawn on a canvas as boxes in canvas rows, as its measure gives them.
struct TextBox {
  std::string text;
  int left, top, right, bottom;
};

std::vector<TextBox> text_boxes(const FakeCanvas& canvas) {
  std::vector<TextBox> boxes;
  for (const DrawOp& op : canvas.texts()) {
    const vcl::TextSize size = canvas.text_extent(op.text);
    boxes.push_back({op.text, op.x, op.y, op.x + size.width, op.y + size.height});
  }
  return boxes;
}

// The first two texts whose boxes overlap, as "a / b"; empty when none do.
std::string overlapping(const std::vector<TextBox>& boxes) {
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const TextBox& a = boxes[i];
      const TextBox& b = boxes[j];
      if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
        return "'" + a.text + "' / '" + b.text + "'";
    }
  return "";
}

// A chart with a range far beyond the step table keeps 20 to 50 steps per axis,
// draws a few hundred operations at most and labels its ticks legibly; before, an
// axis of 1e13 took millions of ticks.
TEST_F(LineChartTest, HugeRangesKeepFewTicksAndLegibleLabels) {
  struct Case {
    double x_min, y_min, x_max, y_max;
  } cases[] = {{1, 1.2e12, 10, 1.7e13},  {2.8e-11, 1e12, 3.4e-10, 1.7e13}, {0, 0, 3e8, 1e300},
               {-5e9, -2e20, 5e9, 7e21}, {1e20, 1e20, 1e20, 1e20},         {1e6, 1e8, 1e7, 2e9}};
  for (const Case& c : cases) {
    for (int device : {0, 1}) {
      SCOPED_TRACE(testing::Message() << c.y_max << " device " << device);
      begin(device);
      canvas().ops.clear();
      canvas().limit = 600;
      try {
        chart_setup("mc/h", "Pa", c.x_min, c.y_min, c.x_max, c.y_max);
      } catch (const ArithmeticError&) {
        // An empty x window (1e20 with no room for a step) is the arithmetic fault.
        EXPECT_EQ(c.x_min, 1e20);
        continue;
      }
      const double x_steps = (chart.window.x_max - chart.window.x_min) / chart.x.step;
      const double y_steps = (chart.window.y_max - chart.window.y_min) / chart.y.step;
      EXPECT_LE(x_steps, 52);
      EXPECT_LE(y_steps, 52);
      if (c.y_max - c.y_min >= 1e-5) {
        EXPECT_GE(y_steps, 20);
      }
      std::set<std::string> seen;
      for (const TextBox& box : text_boxes(canvas())) {
        EXPECT_LE(box.text.size(), 9u) << box.text;
        // Only 0 may stand on both axes.
        EXPECT_TRUE(seen.insert(box.text).second || box.text == " 0") << "repeated " << box.text;
      }
      EXPECT_GE(seen.size(), 8u);
      EXPECT_EQ(overlapping(text_boxes(canvas())), "");
    }
  }
}

// A chart that asks for a label above its highest value (the pressure profile, whose
// last point is its highest) goes on to a labelled tick at or above it, on small and
// large screens and on paper, and the mark there stays inside the drawing with its label.
TEST(LineChartLabelAbove, TheYAxisGoesOnToALabelAtOrAboveTheHighestPoint) {
  const double top = 25565.4;
  ChartSpec profile;
  profile.axes = ChartAxes{"m", "Pa", 0, 0, 30, top, 1};
  profile.axes->y_label_above = true;
  profile.curves = {{{0, 6, 30}, {0, 13000, top}}};
  profile.marks = {{6, 13000, "1"}, {30, top, "4"}};
  const struct {
    int width, height;  // 0: an A4 sheet at 600 dpi
  } devices[] = {{800, 600}, {1024, 768}, {1920, 1080}, {0, 0}};
  for (const auto& d : devices) {
    SCOPED_TRACE(d.width);
    FakeCanvas canvas;
    if (d.width == 0) {
      canvas.char_px = 42;
      canvas.line_px = 96;
    }
    const PlotContext ctx = d.width ? screen_plot_context(&canvas, d.width, d.height)
                                    : printer_plot_context(&canvas, 4960, 7016);
    const std::optional<ChartLayout> chart = draw_chart(profile, ctx);
    ASSERT_TRUE(chart);
    double highest = -1;
    for (const TickLabel& label : chart->y_labels)
      highest = std::max(highest, chart->y.value(label.tick));
    EXPECT_GE(highest, top);
    EXPECT_GT(chart->window.y_max, highest);
    for (const TextBox& box : text_boxes(canvas)) EXPECT_GE(box.top, 0) << box.text;
    EXPECT_EQ(overlapping(text_boxes(canvas)), "");
  }
}

TEST(ChartTickCount, IsCheckedBeforeItIsAWholeNumber) {
  EXPECT_EQ(chart_tick_count(0.2, 3.4, 0.1), 32);
  EXPECT_EQ(chart_tick_count(0, 20.999999999999996, 1), 21);
  EXPECT_THROW(chart_tick_count(0, 1e13, 5e6), ArithmeticError);
  EXPECT_THROW(chart_tick_count(0, 1e300, 1e-300), ArithmeticError);
  EXPECT_THROW(chart_tick_count(0, std::nan(""), 1), ArithmeticError);
}

// Labels that would run together are thinned to round intervals; none overlaps
// another or a title, on screen or on paper.
TEST_F(LineChartTest, LabelsNeverOverlap) {
  struct Case {
    const char* name;
    int device;
    double x_min, y_min, x_max, y_max;
  } cases[] = {
      {"printed duct flows", 1, 3000, 0.07, 30000, 5.4},
      {"duct flows on screen", 0, 3000, 0.07, 30000, 5.4},
      {"long y labels", 0, 0, 1234500, 10, 1234900},
      {"top label under the title", 0, 0, 10000, 10, 10620},
      {"top label beside the title", 0, 0, 0, 10, 62},
      {"negative values", 1, -0.0123, -4567, 0.0456, 12345},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    begin(c.device);
    canvas().ops.clear();
    chart_setup("mc/h", "Pa", c.x_min, c.y_min, c.x_max, c.y_max);
    const std::vector<TextBox> boxes = text_boxes(canvas());
    EXPECT_EQ(overlapping(boxes), "");
    EXPECT_GE(boxes.size(), 8u);
    for (const TextBox& box : boxes) EXPECT_GE(box.left, 0) << box.text;
  }
}

TEST_F(LineChartTest, ThinnedLabelsStandOnRoundValues) {
  // On paper " 13000" is 252 dots wide and two steps 268: every fifth tick instead.
  begin(1);
  chart_setup("mc/h", "Pa", 3000, 0.07, 30000, 5.4);
  ASSERT_EQ(chart.x.step, 1000);
  std::vector<std::string> x_labels;
  const int label_row =
      6314 - static_cast<int>(chart.window.origin_y - chart.tick_length - 1.25 * 78.925);
  for (const DrawOp& op : texts_at_row(label_row)) x_labels.push_back(op.text);
  EXPECT_EQ(x_labels,
            (std::vector<std::string>{" 5000", " 10000", " 15000", " 20000", " 25000", " mc/h"}));
  // Major ticks stand where the labels are.
  const auto& ops = paper.ops;
  int major = 0;
  for (std::size_t i = 0; i + 1 < ops.size(); ++i)
    major += ops[i].kind == DrawOp::Move && ops[i + 1].kind == DrawOp::Line &&
             ops[i].x == ops[i + 1].x &&
             ops[i + 1].y - ops[i].y == static_cast<int>(chart.tick_length);
  EXPECT_EQ(major, 6);  // 5000 ... 30000 less the last tick, and the y axis has none
}

TEST_F(LineChartTest, TheYTitleStandsAloneOnItsLine) {
  begin(0);
  // y 0..62.5 by 2.5: the label 60 would stand beside "Pa", on its line.
  chart_setup("mc/h", "Pa", 0, 0, 10, 62);
  ASSERT_DOUBLE_EQ(chart.window.y_max, 62.5);
  std::vector<std::string> top_labels;
  for (const TextBox& box : text_boxes(screen))
    if (box.top < 6 + 12 && box.text != " Pa") top_labels.push_back(box.text);
  EXPECT_TRUE(top_labels.empty()) << top_labels.front();
  bool has_55 = false;
  for (const DrawOp& op : screen.texts()) has_55 |= op.text == " 55";
  EXPECT_TRUE(has_55);
}

TEST_F(LineChartTest, WideYLabelsWidenTheLabelColumn) {
  begin(0);
  chart_setup("mc/h", "Pa", 0, 12345000, 10, 12346000);
  bool wide = false;
  for (const TextBox& box : text_boxes(screen)) {
    wide |= box.text.size() == 9;
    if (box.text != " Pa") {
      EXPECT_GE(box.left, 3) << box.text;
    }
  }
  EXPECT_TRUE(wide);
  EXPECT_GT(chart.window.origin_x, 54);
}

// What a canvas was given, one line per operation.
std::string drawn(const FakeCanvas& canvas) {
  std::string out;
  for (const DrawOp& op : canvas.ops)
    out += std::to_string(op.kind) + " " + std::to_string(op.x) + " " + std::to_string(op.y) + " " +
           op.text + " " + op.font + " " + std::to_string(op.font_size) + "\n";
  return out;
}

// Laying a chart out measures its texts and draws nothing; a chart drawn on paper
// between two drawings on the screen leaves the second one as the first.
TEST_F(LineChartTest, LayingOutDrawsNothingAndPrintingLeavesTheScreenAlone) {
  ChartSpec chart_spec;
  chart_spec.caption = "profilo";
  chart_spec.axes = ChartAxes{"m", "Pa", 0, 0, 29, 12345};
  chart_spec.axes->label_columns = 1;
  chart_spec.curves.push_back({{0, 10, 29}, {0, 6000, 12345}});
  chart_spec.marks.push_back({10, 6000, "1"});
  chart_spec.marks.push_back({29, 12345, "2"});

  const ChartLayout laid_out = chart_layout(on_screen, *chart_spec.axes);
  EXPECT_TRUE(screen.ops.empty());
  EXPECT_EQ(laid_out.window.origin_x, 54);

  const std::optional<ChartLayout> first = draw_chart(chart_spec, on_screen);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->window.scale_x, laid_out.window.scale_x);
  EXPECT_EQ(screen.pen_color_, vcl::clBlue);
  const std::string on_screen_first = drawn(screen);
  EXPECT_GT(screen.count(DrawOp::Text), 10);

  screen.pen_color_ = vcl::clBlack;
  ASSERT_TRUE(draw_chart(chart_spec, on_paper));
  EXPECT_GT(paper.count(DrawOp::Line), 50);
  EXPECT_EQ(paper.pen_color_, vcl::clBlack);
  EXPECT_EQ(drawn(screen), on_screen_first);  // nothing of the print went to the screen

  screen.ops.clear();
  const std::optional<ChartLayout> again = draw_chart(chart_spec, on_screen);
  EXPECT_EQ(drawn(screen), on_screen_first);
  EXPECT_EQ(again->window.origin_x, first->window.origin_x);
  EXPECT_EQ(again->x_title, "m");
}

TEST_F(LineChartTest, AChartWithoutAxesDrawsNothing) {
  screen.font_size_ = 12;
  const ChartSpec blank;
  EXPECT_FALSE(draw_chart(blank, on_screen));
  EXPECT_TRUE(screen.ops.empty());
  EXPECT_EQ(screen.font_size_, 8);  // the drawing is opened all the same
}

}  // namespace

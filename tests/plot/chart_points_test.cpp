// The points and captions of the pipe and duct loss charts.
#include <gtest/gtest.h>

#include <cstring>

#include "air/air_properties.h"
#include "air/duct_archive.h"
#include "air/duct_chart_points.h"
#include "air/duct_chart_value.h"
#include "air/duct_flow.h"
#include "water/pipe_archive.h"
#include "water/pipe_chart_points.h"
#include "water/pipe_chart_value.h"
#include "water/water_hydraulics.h"

namespace {

// The duct the chart is drawn for, the archive it is in and the air of the duct window.
std::uint16_t chart_duct = 0;
DuctArchive duct_archive;
auto& duct_table = duct_archive.records;
std::int32_t& duct_count = duct_archive.count;
AirState air_state;

void set_air_properties(double temperature) {
  set_air_properties(air_state, temperature);
}
void duct_chart_points(std::uint16_t code, ChartPoints& xs, ChartPoints& ys) {
  duct_chart_points(duct_archive, air_state.roughness, code, xs, ys);
}
std::string duct_chart_caption(std::uint16_t code) {
  return duct_chart_caption(duct_archive, code);
}
ChartSpec duct_chart_spec(std::uint16_t code) {
  return duct_chart_spec(duct_archive, air_state.roughness, code);
}

template <class Record>
void set_name(Record& r, const char* name) {
  r.name_length = static_cast<std::uint8_t>(std::strlen(name));
  std::memcpy(r.name_chars, name, r.name_length);
}

class PipeChartPointsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    archive.series[3] = {};
    set_name(archive.series[3], "ACCIAIO SENZA SALDATURA");
    add_pipe(5, "DN 15", 20, 3);
    add_pipe(6, "DN 300", 300, 3);
    add_pipe(7, "SENZA SERIE", 50, 0);
    hydraulic_state = {};
    hydraulic_state.temperature = 20;
    hydraulic_state.roughness = 250;
  }
  // The chart of selected_pipe, as the window draws it: the points into xs and ys, and
  // the water's figures after them into hydraulic_state.
  bool pipe_chart_points(ChartPoints& x, ChartPoints& y) {
    const PipeChartPoints chart = ::pipe_chart_points(archive, selected_pipe, hydraulic_state);
    if (!chart.computed) return false;
    x = chart.xs;
    y = chart.ys;
    hydraulic_state = chart.state;
    return true;
  }
  std::string pipe_chart_caption() const { return ::pipe_chart_caption(archive, selected_pipe); }
  // The chart shown for selected_pipe at the water's figures.
  ChartSpec pipe_chart_spec() const {
    return ::pipe_chart_spec(::pipe_chart_points(archive, selected_pipe, hydraulic_state),
                             pipe_chart_caption());
  }
  double loss_per_metre(std::int32_t code, double q) {
    const PipeFlowResult flow = pipe_flow(archive.pipe(code), q, hydraulic_state);
    hydraulic_state = flow.state;
    return flow.loss_per_metre;
  }
  void add_pipe(int code, const char* name, double di, int series) {
    TPipeRecord& p = archive.pipes[code];
    p = {};
    set_name(p, name);
    p.outer_diameter = di + 4;
    p.inner_diameter = di;
    p.series = static_cast<std::uint8_t>(series);
  }
  PipeArchive archive;
  std::int32_t selected_pipe = 0;
  HydraulicState hydraulic_state;
  ChartPoints xs{}, ys{};
};

TEST(PipeChartVelocities, BandsByInnerDiameter) {
  struct {
    double di, lowest, highest;
  } cases[] = {{20, 0.25, 3},    {26.9, 0.25, 3},  {27, 0.5, 5},  {99.9, 0.5, 5},
               {100, 0.75, 7.5}, {249, 0.75, 7.5}, {250, 2, 8.5}, {600, 2, 8.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.di);
    VelocityRange r = pipe_chart_velocities(c.di);
    EXPECT_EQ(r.lowest, c.lowest);
    EXPECT_EQ(r.highest, c.highest);
  }
}

TEST_F(PipeChartPointsTest, FlowsSpanTheVelocityBandOfTheDiameter) {
  struct {
    int code;
    double first, last;
  } cases[] = {{5, 0.28274, 3.39292}, {6, 508.93801, 2162.98654}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    selected_pipe = c.code;
    ASSERT_TRUE(pipe_chart_points(xs, ys));
    EXPECT_NEAR(xs[1], c.first, 0.000005);
    EXPECT_NEAR(xs[PIPE_CHART_POINTS], c.last, 0.000005);
    // 19 equal steps of velocity give 19 equal steps of flow.
    const double step = (c.last - c.first) / 19;
    for (int i = 2; i <= PIPE_CHART_POINTS; ++i) EXPECT_NEAR(xs[i] - xs[i - 1], step, 1e-5);
  }
}

TEST_F(PipeChartPointsTest, LossesAreThoseOfThePipeAtTheStoredTemperature) {
  hydraulic_state.viscosity = 0;  // stale: the painter sets the water's properties itself
  selected_pipe = 5;
  ASSERT_TRUE(pipe_chart_points(xs, ys));
  EXPECT_DOUBLE_EQ(hydraulic_state.viscosity, water_viscosity(20));
  EXPECT_DOUBLE_EQ(hydraulic_state.density, water_density(20));
  const double last_reynolds = hydraulic_state.reynolds;
  for (int i = 1; i <= PIPE_CHART_POINTS; ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(ys[i], loss_per_metre(5, xs[i]));
    if (i > 1) {
      EXPECT_GT(ys[i], ys[i - 1]);
    }
  }
  // After the chart the state holds the values of the 20th point.
  EXPECT_DOUBLE_EQ(hydraulic_state.reynolds, last_reynolds);

  // Another temperature or roughness gives another chart.
  ChartPoints warm{}, warm_losses{};
  hydraulic_state.temperature = 80;
  ASSERT_TRUE(pipe_chart_points(warm, warm_losses));
  EXPECT_EQ(warm[20], xs[20]);
  EXPECT_LT(warm_losses[20], ys[20]);
}

TEST_F(PipeChartPointsTest, NothingToDrawWithoutAPipeOrItsSeries) {
  selected_pipe = 0;
  EXPECT_FALSE(pipe_chart_points(xs, ys));
  selected_pipe = 7;
  EXPECT_FALSE(pipe_chart_points(xs, ys));
  EXPECT_EQ(xs[1], 0);
}

// The chart shown: its 20 points as one curve, its axes from the first to the last,
// one label column, the caption; no axes and no caption without a pipe to draw.
TEST_F(PipeChartPointsTest, TheChartIsItsPointsWithTheirAxesAndCaption) {
  selected_pipe = 5;
  ASSERT_TRUE(pipe_chart_points(xs, ys));
  const ChartSpec chart_spec = pipe_chart_spec();
  EXPECT_EQ(chart_spec.caption, pipe_chart_caption());
  ASSERT_TRUE(chart_spec.axes);
  EXPECT_EQ(chart_spec.axes->x_title, "mc/h");
  EXPECT_EQ(chart_spec.axes->y_title, "Pa");
  EXPECT_EQ(chart_spec.axes->label_columns, 1);
  EXPECT_EQ(chart_spec.axes->x_min, xs[1]);
  EXPECT_EQ(chart_spec.axes->y_min, ys[1]);
  EXPECT_EQ(chart_spec.axes->x_max, xs[PIPE_CHART_POINTS]);
  EXPECT_EQ(chart_spec.axes->y_max, ys[PIPE_CHART_POINTS]);
  ASSERT_EQ(chart_spec.curves.size(), 1u);
  ASSERT_EQ(chart_spec.curves[0].x.size(), static_cast<std::size_t>(PIPE_CHART_POINTS));
  for (int i = 1; i <= PIPE_CHART_POINTS; ++i) {
    EXPECT_EQ(chart_spec.curves[0].x[i - 1], xs[i]);
    EXPECT_EQ(chart_spec.curves[0].y[i - 1], ys[i]);
  }
  EXPECT_TRUE(chart_spec.marks.empty());

  for (int code : {0, 7}) {
    selected_pipe = code;
    const ChartSpec none = pipe_chart_spec();
    EXPECT_FALSE(none.axes) << code;
    EXPECT_TRUE(none.caption.empty()) << code;
    EXPECT_TRUE(none.curves.empty()) << code;
  }
}

TEST_F(PipeChartPointsTest, CaptionNamesSeriesAndPipe) {
  selected_pipe = 6;
  ASSERT_TRUE(pipe_chart_points(xs, ys));
  EXPECT_EQ(pipe_chart_caption(),
            "Perdita di carico tubazione:ACCIAIO SENZA SALDATURA  diametro:DN 300");
}

class DuctChartPointsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_count = duct_count;
    duct_table[1] = {200, 0, 6, 0, 1, 1};
    duct_table[2] = {300, 200, 6, 0, 1, 1};
    if (duct_count < 2) duct_count = 2;
    air_state = {};
    air_state.roughness = 250;
    // Whatever the window holds, the chart is for 20 C at sea level.
    air_state.altitude = 1500;
    set_air_properties(-10);
  }
  void TearDown() override {
    duct_table[1] = duct_table[2] = {};
    duct_count = saved_count;
    air_state = {};
  }
  std::int32_t saved_count = 0;
  ChartPoints xs{}, ys{};
};

TEST_F(DuctChartPointsTest, CircularDuctOfTwoHundred) {
  chart_duct = 1;
  duct_chart_points(chart_duct, xs, ys);
  for (int i = 1; i <= DUCT_CHART_POINTS; ++i) EXPECT_NEAR(xs[i], 113.097 * i, 0.001 * i);
  EXPECT_NEAR(xs[10], 1130.973, 0.0005);
  EXPECT_NEAR(ys[1], 0.0926, 0.00005);
  EXPECT_NEAR(xs[4], 452.389, 0.0005);
  EXPECT_NEAR(ys[4], 1.180, 0.0005);
  EXPECT_NEAR(ys[10], 6.771, 0.0005);
}

TEST_F(DuctChartPointsTest, RectangularDuctOfThreeHundredByTwoHundred) {
  chart_duct = 2;
  duct_chart_points(chart_duct, xs, ys);
  for (int i = 1; i <= DUCT_CHART_POINTS; ++i) EXPECT_NEAR(xs[i], 216.0 * i, 1e-9);
  EXPECT_NEAR(ys[1], 0.0735, 0.00005);
  EXPECT_NEAR(ys[10], 5.462, 0.0005);
}

TEST_F(DuctChartPointsTest, RoughnessChangesTheChart) {
  chart_duct = 1;
  duct_chart_points(chart_duct, xs, ys);
  ChartPoints smooth_x{}, smooth_y{};
  air_state.roughness = 10;
  duct_chart_points(chart_duct, smooth_x, smooth_y);
  EXPECT_EQ(smooth_x[10], xs[10]);
  EXPECT_LT(smooth_y[10], ys[10]);
}

TEST_F(DuctChartPointsTest, TheChartIsItsTenPointsWithTheirCaption) {
  duct_chart_points(1, xs, ys);
  const ChartSpec chart_spec = duct_chart_spec(1);
  EXPECT_EQ(chart_spec.caption, duct_chart_caption(1));
  ASSERT_TRUE(chart_spec.axes);
  EXPECT_EQ(chart_spec.axes->x_title, "mc/h");
  EXPECT_EQ(chart_spec.axes->x_max, xs[DUCT_CHART_POINTS]);
  EXPECT_EQ(chart_spec.axes->y_max, ys[DUCT_CHART_POINTS]);
  ASSERT_EQ(chart_spec.curves.size(), 1u);
  EXPECT_EQ(chart_spec.curves[0].y.size(), static_cast<std::size_t>(DUCT_CHART_POINTS));
  EXPECT_EQ(chart_spec.curves[0].y.back(), ys[DUCT_CHART_POINTS]);
}

TEST_F(DuctChartPointsTest, CaptionNamesTheDuctAndTheAir) {
  chart_duct = 1;
  EXPECT_EQ(duct_chart_caption(chart_duct),
            "Perdita di carico distribuita : D=  200        T=20 C  ALTITUDINE=0 M SLM");
}

}  // namespace

#include "plot/plot_device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/arithmetic.h"
#include "fake_canvas.h"

namespace {

class PlotDeviceTest : public ::testing::Test {
 protected:
  FakeCanvas screen, paper;
  void SetUp() override {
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
  // The canvas point where plot_move puts the pen.
  DrawOp moved_to(FakeCanvas& canvas, double x, double y) {
    canvas.ops.clear();
    plot_move(x, y);
    EXPECT_EQ(canvas.ops.size(), 1u);
    return canvas.ops.empty() ? DrawOp{} : canvas.ops.back();
  }
};

TEST_F(PlotDeviceTest, ScreenDrawingAreaFollowsTheWindowSize) {
  world_scaling = 1;
  screen.font_size_ = 12;
  plot_begin();
  EXPECT_EQ(world_scaling, 0);
  EXPECT_EQ(device_width, 1014);
  EXPECT_EQ(device_height, 688);
  EXPECT_EQ(char_width, 6);
  EXPECT_EQ(char_height, 6);
  EXPECT_EQ(margin_x, 0);
  EXPECT_EQ(screen.font_size_, 8);
}

TEST_F(PlotDeviceTest, PrinterDrawingAreaIsNinetyPercentOfThePage) {
  output_device = 1;
  plot_begin();
  EXPECT_EQ(device_width, 4464);
  EXPECT_EQ(device_height, 6314);
  EXPECT_DOUBLE_EQ(char_width, 44.64);
  EXPECT_DOUBLE_EQ(char_height, 78.925);
  EXPECT_DOUBLE_EQ(margin_x, 446.4);
  EXPECT_EQ(paper.font_size_, 10);
  EXPECT_EQ(screen.font_size_, 8);  // untouched
}

TEST_F(PlotDeviceTest, EachDeviceTurnsYIntoARowItsOwnWay) {
  plot_begin();
  EXPECT_EQ(moved_to(screen, 10, 0).y, 688);
  EXPECT_EQ(moved_to(screen, 10, 0.5).y, 687);  // 687.5 truncated
  EXPECT_EQ(moved_to(screen, 10, 688).y, 0);

  output_device = 1;
  plot_begin();
  EXPECT_EQ(moved_to(paper, 10, 0).y, 6314);
  EXPECT_EQ(moved_to(paper, 10, 0.5).y, 6314);  // truncated before the turn
  EXPECT_EQ(moved_to(paper, 10, 6313.9).y, 1);
}

TEST_F(PlotDeviceTest, CoordinatesAreTruncatedTowardZero) {
  plot_begin();
  DrawOp p = moved_to(screen, -0.7, 688.5);  // row -0.5
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
  p = moved_to(screen, 12.99, 100.2);  // row 587.8
  EXPECT_EQ(p.x, 12);
  EXPECT_EQ(p.y, 587);
  output_device = 1;
  plot_begin();
  p = moved_to(paper, -12.99, -0.9);
  EXPECT_EQ(p.x, -12);
  EXPECT_EQ(p.y, 6314);
}

TEST_F(PlotDeviceTest, WorldUnitsMapThroughTheWindow) {
  plot_begin();
  origin_x = 54;
  origin_y = 24;
  plot_set_window(0, 10, 100, 200);
  EXPECT_DOUBLE_EQ(extent_x, 960);
  EXPECT_DOUBLE_EQ(extent_y, 664);
  EXPECT_DOUBLE_EQ(scale_x, 96);
  EXPECT_DOUBLE_EQ(scale_y, 6.64);
  world_scaling = 1;
  EXPECT_DOUBLE_EQ(plot_map_x(5), 534);
  EXPECT_DOUBLE_EQ(plot_map_y(150), 688 - 356);  // screen: already the row
  DrawOp p = moved_to(screen, 0, 100);
  EXPECT_EQ(p.x, 54);
  EXPECT_EQ(p.y, 664);
  world_scaling = 0;
  EXPECT_DOUBLE_EQ(plot_map_x(5), 5);
  EXPECT_DOUBLE_EQ(plot_map_y(150), 538);

  output_device = 1;
  plot_begin();
  origin_x = 0;
  origin_y = 0;
  plot_set_window(0, 4464, 0, 6314);
  world_scaling = 1;
  EXPECT_DOUBLE_EQ(plot_map_y(100), 100);  // the printer turns y in the primitive
  EXPECT_EQ(moved_to(paper, 100, 100).y, 6214);
}

TEST_F(PlotDeviceTest, AnEmptyWorldWindowIsAnArithmeticFault) {
  plot_begin();
  EXPECT_THROW(plot_set_window(1, 1, 0, 1), ArithmeticError);
  EXPECT_THROW(plot_set_window(0, 1, 3, 3), ArithmeticError);
}

TEST_F(PlotDeviceTest, CoordinatesBeyondThirtyTwoBitsAreARangeError) {
  plot_begin();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double x : {3e9, -3e9, 2147483648.0, nan}) {
    SCOPED_TRACE(x);
    EXPECT_THROW(plot_move(x, 0), PlotRangeError);
  }
  EXPECT_THROW(plot_line_to(0, -3e9), PlotRangeError);
  EXPECT_NO_THROW(plot_move(2147483647.0, -2147483000.0 + 688));
  // The printer's turn can itself leave the range.
  output_device = 1;
  plot_begin();
  EXPECT_THROW(plot_move(0, -2147483648.0), PlotRangeError);
  try {
    plot_text("x", 1e12, 0);
    FAIL();
  } catch (const std::range_error& e) {
    EXPECT_STREQ(e.what(), "Errore di intervallo");
  }
}

TEST_F(PlotDeviceTest, LabelsGetALeadingBlankAndTheirFont) {
  plot_begin();
  screen.font_name_ = "Arial";
  screen.font_size_ = 14;
  plot_text("mc/h", 10, 20);
  ASSERT_EQ(screen.ops.size(), 1u);
  EXPECT_EQ(screen.ops[0].text, " mc/h");
  EXPECT_EQ(screen.ops[0].font, "times new roman");
  EXPECT_EQ(screen.ops[0].font_size, 14);
  EXPECT_EQ(screen.ops[0].x, 10);
  EXPECT_EQ(screen.ops[0].y, 668);
  plot_text("", 10, 20);
  EXPECT_EQ(screen.ops.size(), 1u);
}

TEST_F(PlotDeviceTest, FrameAndLinesGoToTheSelectedCanvas) {
  plot_begin();
  world_scaling = 1;
  plot_frame();
  EXPECT_EQ(world_scaling, 0);
  EXPECT_EQ(screen.pen_color_, vcl::clBlue);
  plot_line(1, 2, 3, 4);
  ASSERT_EQ(screen.ops.size(), 2u);
  EXPECT_EQ(screen.ops[0].kind, DrawOp::Move);
  EXPECT_EQ(screen.ops[1].kind, DrawOp::Line);
  EXPECT_EQ(screen.ops[1].x, 3);
  EXPECT_EQ(screen.ops[1].y, 684);

  output_device = 1;
  plot_begin();
  plot_line(1, 2, 3, 4);
  plot_text("a", 0, 0);
  EXPECT_EQ(screen.ops.size(), 2u);
  EXPECT_EQ(paper.ops.size(), 3u);
  EXPECT_EQ(paper.pen_color_, vcl::clBlack);
}

}  // namespace

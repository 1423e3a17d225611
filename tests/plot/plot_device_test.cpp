#include "plot/plot_device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/arithmetic.h"
#include "fake_canvas.h"

namespace {

// A screen of 1024 x 768 and an A4 page at 600 dpi.
class PlotDeviceTest : public ::testing::Test {
 protected:
  FakeCanvas screen, paper;
  PlotContext on_screen = screen_plot_context(&screen, 1024, 768);
  PlotContext on_paper = printer_plot_context(&paper, 4960, 7016);
  // The canvas point where plot_move puts the pen.
  DrawOp moved_to(const PlotContext& ctx, double x, double y) {
    FakeCanvas& canvas = *static_cast<FakeCanvas*>(ctx.canvas);
    canvas.ops.clear();
    plot_move(ctx, x, y);
    EXPECT_EQ(canvas.ops.size(), 1u);
    return canvas.ops.empty() ? DrawOp{} : canvas.ops.back();
  }
};

TEST_F(PlotDeviceTest, ScreenDrawingAreaFollowsTheWindowSize) {
  screen.font_size_ = 12;
  const PlotContext& c = on_screen;
  plot_begin(c);
  EXPECT_EQ(c.device_width, 1014);
  EXPECT_EQ(c.device_height, 688);
  EXPECT_EQ(c.char_width, 6);
  EXPECT_EQ(c.char_height, 6);
  EXPECT_EQ(c.margin_x, 0);
  EXPECT_EQ(screen.font_size_, 8);
}

TEST_F(PlotDeviceTest, PrinterDrawingAreaIsNinetyPercentOfThePage) {
  const PlotContext& c = on_paper;
  plot_begin(c);
  EXPECT_EQ(c.device_width, 4464);
  EXPECT_EQ(c.device_height, 6314);
  EXPECT_DOUBLE_EQ(c.char_width, 44.64);
  EXPECT_DOUBLE_EQ(c.char_height, 78.925);
  EXPECT_DOUBLE_EQ(c.margin_x, 446.4);
  EXPECT_EQ(paper.font_size_, 10);
  EXPECT_EQ(screen.font_size_, 8);  // untouched
}

TEST_F(PlotDeviceTest, EachDeviceTurnsYIntoARowItsOwnWay) {
  EXPECT_EQ(moved_to(on_screen, 10, 0).y, 688);
  EXPECT_EQ(moved_to(on_screen, 10, 0.5).y, 687);  // 687.5 truncated
  EXPECT_EQ(moved_to(on_screen, 10, 688).y, 0);

  EXPECT_EQ(moved_to(on_paper, 10, 0).y, 6314);
  EXPECT_EQ(moved_to(on_paper, 10, 0.5).y, 6314);  // truncated before the turn
  EXPECT_EQ(moved_to(on_paper, 10, 6313.9).y, 1);
}

TEST_F(PlotDeviceTest, CoordinatesAreTruncatedTowardZero) {
  DrawOp p = moved_to(on_screen, -0.7, 688.5);  // row -0.5
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
  p = moved_to(on_screen, 12.99, 100.2);  // row 587.8
  EXPECT_EQ(p.x, 12);
  EXPECT_EQ(p.y, 587);
  p = moved_to(on_paper, -12.99, -0.9);
  EXPECT_EQ(p.x, -12);
  EXPECT_EQ(p.y, 6314);
}

TEST_F(PlotDeviceTest, WorldUnitsMapThroughTheWindow) {
  const WorldWindow w = plot_window(on_screen, 54, 24, 0, 10, 100, 200);
  EXPECT_DOUBLE_EQ(w.extent_x, 960);
  EXPECT_DOUBLE_EQ(w.extent_y, 664);
  EXPECT_DOUBLE_EQ(w.scale_x, 96);
  EXPECT_DOUBLE_EQ(w.scale_y, 6.64);
  EXPECT_DOUBLE_EQ(plot_map_x(on_screen, w, 5), 534);
  EXPECT_DOUBLE_EQ(plot_map_y(on_screen, w, 150), 688 - 356);  // screen: already the row
  screen.ops.clear();
  plot_line(on_screen, w, 0, 100, 0, 100);
  ASSERT_FALSE(screen.ops.empty());
  DrawOp p = screen.ops.front();
  EXPECT_EQ(p.x, 54);
  EXPECT_EQ(p.y, 664);
  EXPECT_DOUBLE_EQ(plot_map_x(on_screen, 5), 5);
  EXPECT_DOUBLE_EQ(plot_map_y(on_screen, 150), 538);

  const WorldWindow page = plot_window(on_paper, 0, 0, 0, 4464, 0, 6314);
  EXPECT_DOUBLE_EQ(plot_map_y(on_paper, page, 100), 100);  // the printer turns y in the primitive
  paper.ops.clear();
  plot_line(on_paper, page, 100, 100, 100, 100);
  ASSERT_FALSE(paper.ops.empty());
  EXPECT_EQ(paper.ops.front().y, 6214);
}

TEST_F(PlotDeviceTest, AnEmptyWorldWindowIsAnArithmeticFault) {
  EXPECT_THROW(plot_window(on_screen, 0, 0, 1, 1, 0, 1), ArithmeticError);
  EXPECT_THROW(plot_window(on_screen, 0, 0, 0, 1, 3, 3), ArithmeticError);
}

TEST_F(PlotDeviceTest, CoordinatesBeyondThirtyTwoBitsAreARangeError) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double x : {3e9, -3e9, 2147483648.0, nan}) {
    SCOPED_TRACE(x);
    EXPECT_THROW(plot_move(on_screen, x, 0), PlotRangeError);
  }
  EXPECT_THROW(plot_line_to(on_screen, 0, -3e9), PlotRangeError);
  EXPECT_NO_THROW(plot_move(on_screen, 2147483647.0, -2147483000.0 + 688));
  // The printer's turn can itself leave the range.
  EXPECT_THROW(plot_move(on_paper, 0, -2147483648.0), PlotRangeError);
  try {
    plot_text(on_paper, "x", 1e12, 0);
    FAIL();
  } catch (const std::range_error& e) {
    EXPECT_STREQ(e.what(), "Errore di intervallo");
  }
}

TEST_F(PlotDeviceTest, LabelsGetALeadingBlankAndTheirFont) {
  plot_begin(on_screen);
  screen.font_name_ = "Arial";
  screen.font_size_ = 14;
  plot_text(on_screen, "mc/h", 10, 20);
  ASSERT_EQ(screen.ops.size(), 1u);
  EXPECT_EQ(screen.ops[0].text, " mc/h");
  EXPECT_EQ(screen.ops[0].font, "times new roman");
  EXPECT_EQ(screen.ops[0].font_size, 14);
  EXPECT_EQ(screen.ops[0].x, 10);
  EXPECT_EQ(screen.ops[0].y, 668);
  plot_text(on_screen, "", 10, 20);
  EXPECT_EQ(screen.ops.size(), 1u);
}

TEST_F(PlotDeviceTest, FrameAndLinesGoToTheSelectedCanvas) {
  plot_begin(on_screen);
  plot_frame(on_screen);
  EXPECT_EQ(screen.pen_color_, vcl::clBlue);
  plot_line(on_screen, 1, 2, 3, 4);
  ASSERT_EQ(screen.ops.size(), 2u);
  EXPECT_EQ(screen.ops[0].kind, DrawOp::Move);
  EXPECT_EQ(screen.ops[1].kind, DrawOp::Line);
  EXPECT_EQ(screen.ops[1].x, 3);
  EXPECT_EQ(screen.ops[1].y, 684);

  plot_begin(on_paper);
  plot_frame(on_paper);
  plot_line(on_paper, 1, 2, 3, 4);
  plot_text(on_paper, "a", 0, 0);
  EXPECT_EQ(screen.ops.size(), 2u);
  EXPECT_EQ(paper.ops.size(), 3u);
  EXPECT_EQ(paper.pen_color_, vcl::clBlack);
}

}  // namespace

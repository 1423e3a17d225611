// The chart window itself: a showing without a chart leaves the window empty with
// its caption, every chart starts on a clean sheet, and a print job that fails part
// way is abandoned with the screen's drawing untouched.
#include <gtest/gtest.h>

#include <QImage>
#include <QPrinterInfo>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>

#include "platform/application.h"
#include "platform/printer.h"
#include "plot/chart_value.h"
#include "support/temp_dir.h"
#include "ui/plot/chart_window.h"
#include "water/pipe_archive.h"
#include "water/pipe_chart_value.h"

namespace {

// The chart window the tests show, made once and kept for the run, as the program
// keeps its windows.
TForm8* Form8 = nullptr;

// The chart the chart window is shown with.
ChartSpec chart_shown;

// Shows the chart window, runs `inside` while it is shown, then closes it.
void show_chart(const std::function<void()>& inside) {
  QTimer::singleShot(0, [&] {
    inside();
    Form8->close();
  });
  Form8->visualizza(chart_shown);
}

// A chart of a line from the lower-left to the upper-right corner of its axes, and
// a point far to the right of them when `beyond` is given.
ChartSpec diagonal_chart(double beyond = 0) {
  ChartSpec chart;
  chart.axes = ChartAxes{"mc/h", "Pa", 0, 0, 1, 1};
  chart.curves.push_back({{0, 1}, {0, 1}});
  if (beyond > 0) chart.curves.push_back({{0, beyond}, {0, 0.5}});
  return chart;
}

class ChartWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Form8) vcl::create_form(Form8);
    chart_shown = {};
  }
  void TearDown() override { chart_shown = {}; }
  std::string dump() {
    std::ostringstream out;
    Form8->dump(out);
    return out.str();
  }
  // Whether the drawing area of the window, above the buttons, is all white.
  bool drawing_area_blank() {
    TempDir dir;
    const std::string png = (dir.path() / "chart.png").string();
    if (!Form8->snapshot(png)) return false;
    QImage image(QString::fromStdString(png));
    for (int y = 0; y < Form8->Button1->top() - 2; ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) != qRgb(255, 255, 255)) return false;
    return true;
  }
};

TEST_F(ChartWindowTest, WithoutAChartTheWindowIsEmptyAndKeepsItsCaption) {
  chart_shown = diagonal_chart();
  bool drawn_blank = true;
  show_chart([&] { drawn_blank = drawing_area_blank(); });
  ASSERT_FALSE(drawn_blank);  // the diagonal is there

  const PipeArchive archive;
  for (bool pipe : {false, true}) {
    SCOPED_TRACE(pipe ? "pipe chart, no pipe" : "no chart");
    chart_shown = pipe ? pipe_chart_spec(pipe_chart_points(archive, 0, HydraulicState{}),
                                         pipe_chart_caption(archive, 0))
                       : ChartSpec{};
    Form8->set_caption("GRAFICO");
    bool blank = false;
    std::string shown;
    show_chart([&] {
      blank = drawing_area_blank();
      shown = dump();
    });
    EXPECT_TRUE(blank);
    EXPECT_EQ(shown.find(" draw "), std::string::npos) << shown;
    EXPECT_NE(shown.find("TForm8 caption \"GRAFICO\""), std::string::npos);
    EXPECT_NE(shown.find("TForm8.Button1 visible 1"), std::string::npos);
    EXPECT_NE(shown.find("TForm8.BitBtn2 visible 1"), std::string::npos);
  }
}

// Prints into a PDF in a temporary documents folder; a real printer is never used.
class ChartPrintTest : public ChartWindowTest {
 protected:
  void SetUp() override {
    ChartWindowTest::SetUp();
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a system printer is installed";
    saved_home_ = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", home_.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home_.path() / "config").c_str(), 1);
  }
  void TearDown() override {
    if (!saved_home_.empty()) setenv("HOME", saved_home_.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    ChartWindowTest::TearDown();
  }
  std::size_t pdf_count() {
    std::size_t n = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(home_.path()))
      n += e.path().extension() == ".pdf";
    return n;
  }
  TempDir home_;
  std::string saved_home_;
};

// A point 1.5 million units right of an axis of 1 lies within a 32-bit pixel row
// on screen (a pixel is about a thousandth of a unit) but beyond it on paper, where
// the same axis is several times more dots long: the drawing fails part way on paper.
constexpr double kBeyondThePaper = 1.5e6;

TEST_F(ChartPrintTest, AJobThatFailsPartWayIsAbandonedAndTheScreenSelectedAgain) {
  chart_shown = diagonal_chart(kBeyondThePaper);
  std::string out, screen_before, screen_after;
  bool printing_after = true;
  show_chart([&] {
    screen_before = dump();
    testing::internal::CaptureStdout();
    Form8->BitBtn2->click();
    out = testing::internal::GetCapturedStdout();
    printing_after = vcl::printer_printing();
    // The window draws its chart on the screen again as before.
    Form8->inizia();
    screen_after = dump();
  });
  EXPECT_NE(out.find("ERROR: Errore di intervallo"), std::string::npos) << out;
  EXPECT_NE(screen_before.find(" draw lineto "), std::string::npos);
  EXPECT_EQ(screen_after, screen_before);
  EXPECT_FALSE(printing_after);
  EXPECT_EQ(pdf_count(), 0u);

  // The next job prints.
  chart_shown = diagonal_chart();
  show_chart([&] { Form8->BitBtn2->click(); });
  EXPECT_EQ(pdf_count(), 1u);
}

}  // namespace

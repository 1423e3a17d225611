// The chart window itself: a showing without a chart leaves the window empty with
// its caption, every chart starts on a clean sheet, and a print job that fails part
// way is abandoned with the output back on the screen.
#include <gtest/gtest.h>

#include <QImage>
#include <QPrinterInfo>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>

#include "base/arithmetic.h"
#include "platform/application.h"
#include "platform/printer.h"
#include "plot/output_device.h"
#include "plot/plot_device.h"
#include "support/temp_dir.h"
#include "ui/plot/chart_window.h"
#include "ui/water/pipe_chart.h"
#include "water/pipe_archive.h"

namespace {

// The painter the chart window is shown with.
ChartPainter chart_painter;

// Shows the chart window, runs `inside` while it is shown, then closes it.
void show_chart(const std::function<void()>& inside) {
  QTimer::singleShot(0, [&] {
    inside();
    Form8->close();
  });
  Form8->visualizza(chart_painter);
}

// A painter that draws a diagonal through the whole drawing area.
void diagonal_painter() {
  plot_line(0, 0, device_width, device_height);
}

class ChartWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Form8) vcl::create_form(Form8);
    chart_painter = nullptr;
  }
  void TearDown() override { chart_painter = nullptr; }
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
  chart_painter = diagonal_painter;
  bool drawn_blank = true;
  show_chart([&] { drawn_blank = drawing_area_blank(); });
  ASSERT_FALSE(drawn_blank);  // the diagonal is there

  const PipeArchive archive;
  const auto no_pipe_painter = [&] { pipe_chart_painter(archive, 0, THydraulicState{}); };
  for (ChartPainter painter : {ChartPainter(nullptr), ChartPainter(no_pipe_painter)}) {
    SCOPED_TRACE(painter ? "pipe painter, no pipe" : "no painter");
    chart_painter = painter;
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

void failing_on_paper() {
  plot_line(0, 0, 100, 100);
  if (output_device == 1) throw ArithmeticError(kDivisionByZero);
}

TEST_F(ChartPrintTest, AJobThatFailsPartWayIsAbandonedAndTheScreenSelectedAgain) {
  chart_painter = failing_on_paper;
  std::string out;
  std::uint8_t device_after = 99;
  bool printing_after = true;
  show_chart([&] {
    testing::internal::CaptureStdout();
    Form8->BitBtn2->click();
    out = testing::internal::GetCapturedStdout();
    device_after = output_device;
    printing_after = vcl::printer_printing();
  });
  EXPECT_NE(out.find("ERROR: Divisione per zero"), std::string::npos) << out;
  EXPECT_EQ(device_after, 0);
  EXPECT_FALSE(printing_after);
  EXPECT_EQ(pdf_count(), 0u);

  // The next job prints.
  chart_painter = diagonal_painter;
  show_chart([&] { Form8->BitBtn2->click(); });
  EXPECT_EQ(output_device, 0);
  EXPECT_EQ(pdf_count(), 1u);
}

}  // namespace

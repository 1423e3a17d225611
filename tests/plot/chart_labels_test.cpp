// The labels of the pipe and duct loss charts as they are drawn, with the program's
// own fonts measured on the screen's and the printer's devices: over every pipe and
// duct of the shipped archives, with random temperatures and roughnesses, on screens
// of several sizes and on printed sheets, no two texts of a chart overlap, each text
// lies inside the drawing, keeps its legible size, and each label reads the value
// of its tick; the y title stands alone on its line. Charts of huge ranges stay
// small and labelled.
#include <gtest/gtest.h>

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <sstream>

#include "air/air_properties.h"
#include "air/duct_archive.h"
#include "air/duct_chart_points.h"
#include "air/duct_chart_value.h"
#include "base/arithmetic.h"
#include "platform/application.h"
#include "platform/recording_canvas.h"
#include "plot/line_chart.h"
#include "plot/plot_context.h"
#include "support/temp_dir.h"
#include "ui/plot/chart_window.h"
#include "water/pipe_archive.h"
#include "water/pipe_chart_value.h"
#include "water/water_hydraulics.h"

namespace {

// The chart window, made once and kept for the run, as the program keeps its windows.
TForm8* Form8 = nullptr;

// The duct the chart is drawn for, its archive and the ducts' roughness.
std::uint16_t chart_duct = 0;
DuctArchive duct_archive;
double duct_roughness = 0;

// Makes the chart drawn, for each drawing.
std::function<ChartSpec()> chart_of;

// A canvas that draws nowhere, measures with a device's font metrics and keeps
// every text drawn with its size.
class MeasuredCanvas : public vcl::RecordingCanvas {
 public:
  struct Text {
    int x, y;
    std::string text;
    vcl::TextSize size;
    int font_size;
  };
  explicit MeasuredCanvas(const QPaintDevice* device)
      : RecordingCanvas([] { return nullptr; }, [] {}, [device] { return device; }) {}
  void text_out(int x, int y, const std::string& text) override {
    texts.push_back({x, y, text, text_extent(text), font_size()});
    RecordingCanvas::text_out(x, y, text);
  }
  void clear() {
    texts.clear();
    clear_log();
  }
  std::vector<Text> texts;
};

struct Screen {
  int width, height;
};
// Sheets in dots at 600 dpi: A4 whole, A4 inside margins of 5 mm, US Letter.
struct Sheet {
  int width, height;
};
const Screen kScreens[] = {{640, 480},   {800, 600},  {1024, 768}, {1014, 706},
                           {1280, 1024}, {1366, 768}, {1920, 1080}};
const Sheet kSheets[] = {{4958, 7017}, {4722, 6780}, {5100, 6600}};

class ChartLabelsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    duct_archive = load_duct_archive(VELNARO_DATA_DIR);
    if (!Form8) vcl::create_form(Form8);
  }
  void SetUp() override {
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setOutputFileName(QString::fromStdString((dir_.path() / "unused.pdf").string()));
    printer_.setResolution(600);
    printer_.setPageSize(QPageSize(QPageSize::A4));
    printer_.setFullPage(true);
  }
  void TearDown() override { chart_of = nullptr; }

  // Draws the registered chart on a screen of the size, or on a sheet.
  MeasuredCanvas& draw_on(const Screen& screen) {
    return draw(screen_plot_context(&screen_, screen.width, screen.height), screen_);
  }
  MeasuredCanvas& draw_on(const Sheet& sheet) {
    return draw(printer_plot_context(&paper_, sheet.width, sheet.height), paper_);
  }
  MeasuredCanvas& draw(const PlotContext& ctx, MeasuredCanvas& canvas) {
    canvas.clear();
    ctx_ = ctx;
    chart_.reset();
    chart_ = draw_chart(chart_of(), ctx);
    return canvas;
  }

  // What is wrong with the texts of the drawing just made; empty when nothing is.
  std::string faults(const MeasuredCanvas& canvas) {
    std::ostringstream out;
    const bool paper = &canvas == &paper_;
    const auto& texts = canvas.texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const auto& a = texts[i];
      if (a.font_size != (paper ? 10 : 8)) out << "'" << a.text << "' size " << a.font_size << "; ";
      if (a.x < 0 || a.y < 0 || a.x + a.size.width > ctx_.device_width ||
          a.y + a.size.height > ctx_.device_height)
        out << "'" << a.text << "' outside at " << a.x << "," << a.y << "; ";
      for (std::size_t j = i + 1; j < texts.size(); ++j) {
        const auto& b = texts[j];
        // The y title stands alone on its line.
        if (b.text == " Pa" && a.y < b.y + b.size.height && b.y < a.y + a.size.height)
          out << "'" << a.text << "' on the line of the y title; ";
        if (a.x < b.x + b.size.width && b.x < a.x + a.size.width && a.y < b.y + b.size.height &&
            b.y < a.y + a.size.height)
          out << "'" << a.text << "' at " << a.x << "," << a.y << " overlaps '" << b.text << "' at "
              << b.x << "," << b.y << "; ";
      }
      if (a.text != " mc/h" && a.text != " Pa") out << label_fault(a);
    }
    return out.str();
  }

  // A label must be a number without a bare point or a signed zero, equal to the
  // value of the tick it stands at.
  std::string label_fault(const MeasuredCanvas::Text& label) const {
    const double device_height = ctx_.device_height;
    const double char_width = ctx_.char_width, char_height = ctx_.char_height;
    if (!chart_) return "no chart; ";
    const WorldWindow& w = chart_->window;
    const std::string text = label.text.substr(1);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || text.back() == '.' || text.rfind("-0", 0) == 0)
      return "label '" + text + "'; ";
    // Where the tick is: x labels start a cell left of it, below the x axis; y labels
    // have their tops 1.375 character heights above it. Both devices put the
    // label's top on the row device_height - y, give or take a dot.
    const double top = device_height - label.y;
    const bool on_x = top < w.origin_y;
    const double tick = on_x ? (label.x + char_width - w.origin_x) / w.scale_x + w.x_min
                             : (top - 1.375 * char_height - w.origin_y) / w.scale_y + w.y_min;
    const double slack = on_x ? 2 / w.scale_x : 2 / std::fabs(w.scale_y);
    if (std::fabs(tick - value) > slack + 1e-6 * std::fabs(value)) {
      std::ostringstream out;
      out << "label '" << text << "' at a tick of " << tick << "; ";
      return out.str();
    }
    return "";
  }

  PlotContext ctx_;                   // the context of the last drawing
  std::optional<ChartLayout> chart_;  // and its chart as laid out
  TempDir dir_;
  QImage screen_device_{1, 1, QImage::Format_RGB32};
  QPrinter printer_{QPrinter::HighResolution};
  MeasuredCanvas screen_{&screen_device_};
  MeasuredCanvas paper_{&printer_};
};

TEST_F(ChartLabelsTest, NoTwoTextsOfAnyChartOverlapOnScreenOrPaper) {
  std::mt19937 random(20260611);  // fixed key: the same charts every run
  std::uniform_real_distribution<double> unit(0, 1);
  const auto roughness = [&] { return std::pow(10, -1 + 4.5 * unit(random)); };  // 0.1..3000
  int charts = 0;
  const auto check = [&](const std::string& name) {
    const Screen& screen = kScreens[random() % std::size(kScreens)];
    const Sheet& sheet = kSheets[random() % std::size(kSheets)];
    std::string fault = faults(draw_on(screen));
    if (!fault.empty())
      ADD_FAILURE() << name << " on " << screen.width << "x" << screen.height << ": " << fault;
    fault = faults(draw_on(sheet));
    if (!fault.empty())
      ADD_FAILURE() << name << " on a sheet " << sheet.width << "x" << sheet.height << ": "
                    << fault;
    ++charts;
  };

  const PipeArchive archive = load_pipe_archive(VELNARO_DATA_DIR);
  std::int32_t selected_pipe = 0;
  HydraulicState water;
  chart_of = [&] {
    return pipe_chart_spec(pipe_chart_points(archive, selected_pipe, water),
                           pipe_chart_caption(archive, selected_pipe));
  };
  for (int code = 1; code <= archive.pipe_count; ++code) {
    if (archive.pipes[code].series == 0) continue;
    selected_pipe = code;
    water.temperature = 100 * unit(random);
    water.roughness = roughness();
    check("pipe " + std::to_string(code));
  }
  chart_of = [] { return duct_chart_spec(duct_archive, duct_roughness, chart_duct); };
  for (int code = 1; code <= duct_archive.count; ++code) {
    chart_duct = static_cast<std::uint16_t>(code);
    duct_roughness = roughness();
    check("duct " + std::to_string(code));
  }
  EXPECT_GT(charts, 1000);
}

// The charts of huge ranges: water far beyond its range of temperature, and
// a pipe of inner diameter 1e-4 mm. Each is drawn in a few hundred operations with
// labelled axes (before, millions of operations or none).
TEST_F(ChartLabelsTest, HugeRangesGiveSmallLabelledCharts) {
  PipeArchive archive = load_pipe_archive(VELNARO_DATA_DIR);
  const std::int32_t selected_pipe = 100;
  HydraulicState water;
  chart_of = [&] {
    return pipe_chart_spec(pipe_chart_points(archive, selected_pipe, water),
                           pipe_chart_caption(archive, selected_pipe));
  };
  water.roughness = 50;
  const TPipeRecord saved = archive.pipes[100];
  struct Case {
    double temperature, inner_diameter;
  } cases[] = {{5000, saved.inner_diameter},
               {10000, saved.inner_diameter},
               {1e6, saved.inner_diameter},
               {20, 1e-4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.temperature << " C, Di " << c.inner_diameter);
    water.temperature = c.temperature;
    archive.pipes[100].inner_diameter = c.inner_diameter;
    for (bool paper : {false, true}) {
      const MeasuredCanvas& canvas = paper ? draw_on(kSheets[0]) : draw_on(kScreens[2]);
      EXPECT_LE(canvas.log().size(), 500u);
      EXPECT_GE(canvas.texts.size(), 8u);
      EXPECT_EQ(faults(canvas), "");
    }
  }
  archive.pipes[100] = saved;
}

}  // namespace

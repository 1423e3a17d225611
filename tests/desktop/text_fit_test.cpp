// What a person can read on every screen the program accepts, checked with the real
// metrics of the faces the program draws in: every character of every cell and
// every row of a listing or report page; the duct search results in columns; the
// whole information text and list items wider than their list through scroll bars;
// the calculators' controls inside a screen lower than their design.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <map>
#include <string>
#include <vector>

#include "support/script_runner.h"
#include "window_dump.h"

namespace {

QFont face_of(const std::string& dumped) {
  const DumpedFont f = parse_font(dumped);
  QFont font(QString::fromStdString(f.name));
  font.setPixelSize(f.height);
  font.setBold(f.bold);
  font.setItalic(f.italic);
  return font;
}

// The grid draws a cell's text two pixels in from the cell's left edge and its grid
// line in the cell's last column and row of pixels.
constexpr int kTextLeft = 2;
constexpr int kGridLine = 1;

// Every page the viewer shows: the three listings, a water report, and a duct design
// report with its 81-character static-regain line.
const char* const kEveryPage =
    "click TForm1.BitBtn1\n"
    "click TTITH2O.BitBtn1\ndump Tform7\nclick Tform7.BitBtn4\n"
    "click TTITH2O.BitBtn3\ndump Tform7\nclick Tform7.BitBtn4\n"
    "select TTITH2O.ListBox1 120\nclick TTITH2O.SpeedButton1\ndump Tform7\nclick Tform7.BitBtn4\n"
    "click TTITH2O.BitBtn2\n"
    "click TForm1.BitBtn2\n"
    "click TTITUNO.BitBtn1\ndump Tform7\nclick Tform7.BitBtn4\n"
    "select TTITUNO.RadioGroup1 2\nclick TTITUNO.BitBtn4\n"
    "select TTITUNO.ListBox2 3\ndump Tform7\nclick Tform7.BitBtn4\n";

class ViewerOnEveryScreen : public ::testing::TestWithParam<const char*> {};

TEST_P(ViewerOnEveryScreen, ShowsEveryCharacterOfEveryCellAndEveryRow) {
  ScriptOptions options;
  options.screen = GetParam();
  const ScriptRun run = run_script(kEveryPage, options);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<WindowDump> pages = dumps_of(run, "Tform7");
  ASSERT_EQ(pages.size(), 5u);
  for (const WindowDump& page : pages) {
    SCOPED_TRACE(page.value("caption"));
    const QFont font = face_of(page.value("StringGrid1 textfont"));
    EXPECT_TRUE(QFontInfo(font).fixedPitch()) << "columns of figures line up";
    const QFontMetricsF metrics(font);
    const int row_height = std::stoi(page.value("StringGrid1 rowheight"));
    EXPECT_LE(metrics.height(), row_height - kGridLine) << "a line of text inside its row";

    // Every row inside the grid, the grid above the buttons and inside the window.
    const Rect grid = page.rect("StringGrid1 geometry");
    const int rows = std::stoi(page.value("StringGrid1 rows"));
    EXPECT_LE(rows * row_height, grid.height);
    const Rect window = page.rect("geometry");
    EXPECT_TRUE((Rect{0, 0, window.width, window.height}).holds(grid));
    EXPECT_LE(grid.bottom(), page.rect("BitBtn4 geometry").top);

    const std::vector<int> widths = page.numbers("StringGrid1 colwidths");
    for (const auto& [place, text] : page.cells("StringGrid1")) {
      if (text.empty()) continue;
      const auto [col, row] = place;
      ASSERT_LT(col, static_cast<int>(widths.size()));
      EXPECT_LT(row, rows) << "row " << row << " is on the page";
      int x = 0;
      for (int c = 0; c < col; ++c) x += widths[static_cast<std::size_t>(c)];
      const int room = std::min(x + widths[static_cast<std::size_t>(col)], grid.width) - x -
                       kTextLeft - kGridLine;
      EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(text)), room)
          << "cell " << col << " " << row << " \"" << text << "\"";
    }
  }
}

// From the smallest screen the program accepts to a large desktop.
INSTANTIATE_TEST_SUITE_P(Screens, ViewerOnEveryScreen,
                         ::testing::Values("640x480", "640x600", "700x500", "768x576", "779x500",
                                           "800x480", "800x500", "800x600", "1024x600", "1024x768",
                                           "1152x864", "1280x720", "1280x800", "1280x1024",
                                           "1366x768", "1440x900", "1600x900", "1600x1200",
                                           "1680x1050", "1920x1080"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

// The search results of the duct window are drawn in a fixed-pitch face in which the
// longest row fits the list, so that their columns of figures line up.
TEST(DuctSearchResults, LineUpInAFixedPitchFaceThatFitsTheList) {
  for (const char* screen : {"640x480", "800x600", "1024x768", "1920x1080"}) {
    SCOPED_TRACE(screen);
    ScriptOptions options;
    options.screen = screen;
    const ScriptRun run =
        run_script("click TForm1.BitBtn2\nclick TTITUNO.BitBtn4\ndump TTITUNO\n", options);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<WindowDump> dumps = dumps_of(run, "TTITUNO");
    ASSERT_EQ(dumps.size(), 1u);
    const WindowDump& d = dumps[0];
    const QFont font = face_of(d.value("ListBox2 textfont"));
    EXPECT_TRUE(QFontInfo(font).fixedPitch());
    EXPECT_GE(font.pixelSize(), 8);
    const std::vector<std::string> items = d.items("ListBox2");
    ASSERT_GT(items.size(), 2u);
    const Rect list = d.rect("ListBox2 geometry");
    double widest = 0;
    for (const auto& item : items)
      widest =
          std::max(widest, QFontMetricsF(font).horizontalAdvance(QString::fromStdString(item)));
    // The list's frame and vertical scroll bar take some 25 pixels of its width.
    EXPECT_LE(widest, list.width - 25);
    EXPECT_EQ(d.value("ListBox2 scrollbars").substr(0, 1), "0") << "no sideways scrolling needed";
  }
}

// The information text is longer than the memo: the memo shows a vertical scroll bar.
// The series list holds names wider than the list: it scrolls sideways, as does the
// pipe list, whose items are wider than it.
TEST(ScrollBars, TheInformationTextAndWideListItemsCanBeReadWhole) {
  for (const char* screen : {"640x480", "1024x768"}) {
    SCOPED_TRACE(screen);
    ScriptOptions options;
    options.screen = screen;
    const ScriptRun run = run_script(
        "click TForm1.SpeedButton1\ndump TAboutBox\nclick TAboutBox.OKButton\n"
        "click TForm1.BitBtn1\ndump TTITH2O\n",
        options);
    ASSERT_EQ(run.status, 0) << run.err;
    const WindowDump about = dumps_of(run, "TAboutBox").at(0);
    EXPECT_EQ(about.value("Memo1 lines"), "17");
    EXPECT_EQ(about.value("Memo1 scrollbars"), "0 1");
    const WindowDump water = dumps_of(run, "TTITH2O").at(0);
    const std::vector<std::string> series = water.items("ListBox2");
    EXPECT_NE(std::find(series.begin(), series.end(), "ACC. NERO EN 10255 media"), series.end());
    EXPECT_EQ(water.value("ListBox2 scrollbars"), "1 1");
    EXPECT_EQ(water.value("ListBox1 scrollbars"), "1 1");
  }
}

// The part of an item a list shows without scrolling sideways: the longest start of it
// that fits the list's text room in the list's face.
std::string shown_part(const std::string& item, const QFontMetricsF& metrics, int room) {
  const QString text = QString::fromStdString(item);
  qsizetype n = text.size();
  while (n > 0 && metrics.horizontalAdvance(text.left(n)) > room) --n;
  return text.left(n).toStdString();
}

// The water window's lists tell every series, and every pipe, apart in what they show at
// 1024 x 768 and 800 x 600, measured in the lists' own face and text room.
TEST(SeriesNames, TellEachSeriesAndPipeApartInWhatTheWaterListsShow) {
  // The program draws "Times New Roman" in its metric-compatible serif face.
  QFont::insertSubstitution("Times New Roman", "Liberation Serif");
  for (const char* screen : {"1024x768", "800x600"}) {
    SCOPED_TRACE(screen);
    ScriptOptions options;
    options.screen = screen;
    const ScriptRun run = run_script("click TForm1.BitBtn1\ndump TTITH2O\n", options);
    ASSERT_EQ(run.status, 0) << run.err;
    const WindowDump water = dumps_of(run, "TTITH2O").at(0);
    for (const char* list : {"ListBox2", "ListBox1"}) {
      SCOPED_TRACE(list);
      const QFont font = face_of(water.value(std::string(list) + " font"));
      ASSERT_EQ(QFontInfo(font).family(), "Liberation Serif");
      const QFontMetricsF metrics(font);
      const int room = std::stoi(water.value(std::string(list) + " textroom"));
      const std::vector<std::string> items = water.items(list);
      ASSERT_GE(items.size(), 30u);
      std::map<std::string, std::string> seen;  // shown part -> the item showing it
      for (const std::string& item : items) {
        const std::string shown = shown_part(item, metrics, room);
        const auto [at, fresh] = seen.emplace(shown, item);
        EXPECT_TRUE(fresh) << "\"" << item << "\" and \"" << at->second << "\" both show \""
                           << shown << "\"";
      }
    }
  }
}

// A screen lower than a calculator's scaled design: its controls are shrunk into it.
TEST(ScaledWindows, KeepTheirControlsInsideAScreenLowerThanTheirDesign) {
  for (const char* screen : {"1024x600", "1280x700", "800x480"}) {
    SCOPED_TRACE(screen);
    ScriptOptions options;
    options.screen = screen;
    const ScriptRun run = run_script(
        "dump TForm1\nclick TForm1.BitBtn1\ndump TTITH2O\nclick TTITH2O.BitBtn2\n"
        "click TForm1.BitBtn2\ndump TTITUNO\nclick TTITUNO.BitBtn2\n"
        "click TForm1.SpeedButton1\ndump TAboutBox\nclick TAboutBox.OKButton\n"
        "click TForm1.BitBtn4\ndump TCIRCUITO\n",
        options);
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* window : {"TForm1", "TTITH2O", "TTITUNO", "TAboutBox", "TCIRCUITO"}) {
      const WindowDump d = dumps_of(run, window).at(0);
      const Rect client = d.rect("geometry");
      for (const std::string& c : d.controls()) {
        if (std::string(window) == "TAboutBox" && c != "Panel1" && c != "OKButton") continue;
        EXPECT_TRUE((Rect{0, 0, client.width, client.height}).holds(d.rect(c + " geometry")))
            << window << "." << c << " " << d.value(c + " geometry");
      }
    }
  }
}

}  // namespace

// The report viewer window shown by the test itself (no calculator fills a report
// here): paging of reports and listings, the grid it fills, printing every page into
// a PDF, and what a print job that fails leaves on the screen.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPrinterInfo>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "base/text_helpers.h"
#include "platform/application.h"
#include "platform/printer.h"
#include "report/report_source.h"
#include "support/temp_dir.h"
#include "ui/report/report_viewer.h"

namespace {

namespace fs = std::filesystem;

// The viewer the tests show, made once and kept for the run, as the program keeps its
// windows.
Tform7* form7 = nullptr;

// Runs `inside` while the viewer is shown by `show`, then leaves it with OK.
void while_shown(const std::function<void()>& show, const std::function<void()>& inside) {
  QTimer::singleShot(0, [&] {
    inside();
    form7->BitBtn4->click();
  });
  show();
}

// The report the tests show.
Report the_report;
void show_report() {
  form7->show(the_report);
}

std::string cell(int col, int row) {
  return form7->StringGrid1->cell(col, row);
}

// A report of n lines "riga 1" .. "riga n".
void fill_report(int n) {
  the_report = Report{};
  for (int i = 1; i <= n; ++i) add_report_line(the_report, "riga " + std::to_string(i));
}

// The test listing: item i is "i" right-aligned in 7 characters, then its name.
std::uint16_t listing_items = 0;
void item_row(std::uint16_t index, std::string& text) {
  text = index > listing_items ? std::string(146, ' ')
                               : format_int(index, 4) + "   VOCE" + std::to_string(index);
}
void item_header(std::string& title, std::string& first, std::string& second) {
  title = "ELENCO";
  first = pad_cut("cod    nome", 130);
  second = pad_cut("       -", 130);
}
constexpr std::uint16_t kListingColumns[11] = {1, 8, 30, 0, 0, 0, 0, 0, 0, 0, 0};
void show_listing() {
  form7->show(listing_of(kListingColumns, listing_items, item_row, item_header));
}

class ViewerWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!form7) vcl::create_form(form7);
  }
};

TEST_F(ViewerWindowTest, ReportOf22LinesPagesAndWrapsAtBothEnds) {
  fill_report(22);
  the_report.caption = "RELAZIONE";
  std::vector<std::string> seen;
  bool paging_buttons = false;
  int rows = 0;
  while_shown(show_report, [&] {
    rows = form7->StringGrid1->row_count();
    paging_buttons = form7->BitBtn6->visible() && form7->BitBtn5->visible();
    seen.push_back(cell(0, 0));
    form7->BitBtn5->click();  // page 2
    seen.push_back(cell(0, 0));
    seen.push_back(cell(0, 1));
    form7->BitBtn5->click();  // past the last page: page 1
    seen.push_back(cell(0, 0));
    form7->BitBtn6->click();  // before page 1: the last page
    seen.push_back(cell(0, 0));
  });
  EXPECT_EQ(rows, 21);
  EXPECT_TRUE(paging_buttons);
  EXPECT_EQ(seen, (std::vector<std::string>{pad_cut("riga 1", 79), pad_cut("riga 22", 79),
                                            std::string(79, ' '), pad_cut("riga 1", 79),
                                            pad_cut("riga 22", 79)}));
  EXPECT_FALSE(form7->visible());
  EXPECT_EQ(form7->caption(), "RELAZIONE");
}

// The mouse wheel over the page turns the pages, up to the last and the first.
TEST_F(ViewerWindowTest, TheWheelOverTheGridTurnsThePagesUpToEitherEnd) {
  fill_report(50);  // three pages of 21 lines
  std::vector<std::string> seen;
  while_shown(show_report, [&] {
    QWidget* grid = form7->StringGrid1->widget();
    const auto turn = [&](int delta) {
      const QPointF at(20, 20);
      QWheelEvent wheel(at, grid->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(grid, &wheel);
      seen.push_back(cell(0, 0));
    };
    for (int delta : {-120, -120, -120, 120, 120, 120}) turn(delta);
  });
  const std::string p1 = pad_cut("riga 1", 79), p2 = pad_cut("riga 22", 79),
                    p3 = pad_cut("riga 43", 79);
  EXPECT_EQ(seen, (std::vector<std::string>{p2, p3, p3, p2, p1, p1}));
}

TEST_F(ViewerWindowTest, ReportOf21LinesHasOnePageAndALongLineShowsWhole) {
  fill_report(20);
  const std::string long_line = std::string(70, '-') + "123456789ABCDEF";
  add_report_line(the_report, long_line);
  bool back = true, forward = true;
  std::string last;
  while_shown(show_report, [&] {
    back = form7->BitBtn6->visible();
    forward = form7->BitBtn5->visible();
    last = cell(0, 20);
  });
  EXPECT_FALSE(back);
  EXPECT_FALSE(forward);
  // A line longer than 79 characters widens the report column: no figure is cut.
  EXPECT_EQ(last, long_line);
  EXPECT_EQ(form7->StringGrid1->col_count(), 1);
  EXPECT_EQ(form7->StringGrid1->fixed_cols(), 0);
}

TEST_F(ViewerWindowTest, ListingsOf19And20Items) {
  // A report shown first leaves nothing behind in the listing's blank top row.
  fill_report(5);
  while_shown(show_report, [] {});

  listing_items = 19;
  bool buttons = true;
  while_shown(show_listing,
              [&] { buttons = form7->BitBtn6->visible() || form7->BitBtn5->visible(); });
  EXPECT_FALSE(buttons);

  listing_items = 20;
  std::vector<std::string> page2;
  int rows = 0;
  while_shown(show_listing, [&] {
    buttons = form7->BitBtn6->visible() && form7->BitBtn5->visible();
    rows = form7->StringGrid1->row_count();
    form7->BitBtn5->click();
    for (int row = 0; row < rows; ++row) page2.push_back(cell(0, row) + "|" + cell(1, row));
  });
  EXPECT_TRUE(buttons);
  ASSERT_EQ(rows, 22);
  EXPECT_EQ(form7->caption(), "ELENCO");
  EXPECT_EQ(page2[0], "|");
  EXPECT_EQ(page2[1], "cod    |" + pad_cut("nome", 22));
  EXPECT_EQ(page2[2], "       |" + pad_cut("-", 22));
  EXPECT_EQ(page2[3], "  20   |" + pad_cut("VOCE20", 22));
  for (int row = 4; row < 22; ++row)  // 18 blank rows
    EXPECT_EQ(page2[static_cast<std::size_t>(row)], "       |" + std::string(22, ' ')) << row;
}

TEST_F(ViewerWindowTest, EmptyReportShowsOneBlankPage) {
  the_report = Report{};
  bool buttons = true;
  std::string first;
  while_shown(show_report, [&] {
    buttons = form7->BitBtn6->visible() || form7->BitBtn5->visible();
    first = cell(0, 0);
  });
  EXPECT_FALSE(buttons);
  EXPECT_EQ(first, std::string(79, ' '));
}

// Prints into PDF files in a temporary documents folder; a real printer is never used.
class ViewerPrintTest : public ViewerWindowTest {
 protected:
  void SetUp() override {
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a system printer is installed";
    if (const char* home = std::getenv("HOME")) saved_home_ = home;
    setenv("HOME", home_.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home_.path() / "config").c_str(), 1);
  }
  void TearDown() override {
    if (!saved_home_.empty()) setenv("HOME", saved_home_.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
  }
  std::vector<fs::path> pdfs() const {
    std::vector<fs::path> found;
    if (!fs::exists(home_.path())) return found;
    for (const auto& e : fs::recursive_directory_iterator(home_.path()))
      if (e.path().extension() == ".pdf") found.push_back(e.path());
    return found;
  }
  // What the screen shows: page, rows, paging buttons and every cell.
  static std::string screen_view() {
    std::ostringstream out;
    out << form7->current_page() << "/" << form7->page_count() << " rows " << form7->rows_per_page()
        << " grid " << form7->StringGrid1->row_count() << " buttons " << form7->BitBtn6->visible()
        << form7->BitBtn5->visible() << " device " << int{vcl::printer_printing()} << "\n";
    for (int r = 0; r < form7->StringGrid1->row_count(); ++r)
      for (int c = 0; c < form7->StringGrid1->col_count(); ++c) out << cell(c, r) << "\n";
    return out.str();
  }
  TempDir home_;
  std::string saved_home_;
};

int pdf_page_count(const fs::path& pdf) {
  std::ifstream in(pdf, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::regex page(R"(/Type\s*/Page[^s])");
  return static_cast<int>(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page),
                                        std::sregex_iterator()));
}

// The non-blank text lines of each page of a PDF, when pdftotext is at hand.
bool pdf_lines_per_page(const fs::path& pdf, std::vector<int>& lines) {
  const std::string command = "pdftotext -layout '" + pdf.string() + "' - 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return false;
  std::string text;
  char buf[4096];
  while (std::size_t n = fread(buf, 1, sizeof buf, pipe)) text.append(buf, n);
  if (pclose(pipe) != 0) return false;
  lines.assign(1, 0);
  std::istringstream in(text);
  for (std::string line; std::getline(in, line, '\n');) {
    for (std::size_t ff; (ff = line.find('\f')) != std::string::npos; line.erase(0, ff + 1))
      lines.push_back(0);
    if (line.find_first_not_of(' ') != std::string::npos) ++lines.back();
  }
  if (lines.back() == 0) lines.pop_back();  // after the last page's form feed
  return true;
}

TEST_F(ViewerPrintTest, HundredLinesPrintOnThreeSheetsAndTheScreenStaysOnItsPage) {
  fill_report(100);
  std::string before, after, page3;
  while_shown(show_report, [&] {
    form7->BitBtn5->click();  // page 2 of 5
    before = screen_view();
    form7->BitBtn1->click();
    after = screen_view();
    form7->BitBtn5->click();
    page3 = cell(0, 0);
  });
  EXPECT_EQ(before, after);
  EXPECT_NE(before.find("2/5 rows 21 grid 21 buttons 11 device 0"), std::string::npos) << before;
  EXPECT_EQ(page3, pad_cut("riga 43", 79));

  const auto files = pdfs();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(pdf_page_count(files[0]), 3);
  std::vector<int> lines;
  if (pdf_lines_per_page(files[0], lines)) {
    EXPECT_EQ(lines, (std::vector<int>{43 + 1, 43 + 1, 14 + 1}));  // and each sheet's footer
  }
}

TEST_F(ViewerPrintTest, JobThatCannotStartLeavesTheScreenUnchanged) {
  fill_report(30);
  // The documents folder cannot be made: a file stands where it would go.
  std::ofstream(home_.path() / "Documents") << "x";
  std::string before, after, out;
  while_shown(show_report, [&] {
    form7->BitBtn5->click();
    before = screen_view();
    testing::internal::CaptureStdout();
    form7->BitBtn1->click();
    out = testing::internal::GetCapturedStdout();
    after = screen_view();
  });
  EXPECT_NE(out.find("ERROR: Impossibile creare la cartella di stampa"), std::string::npos) << out;
  EXPECT_EQ(before, after);
  EXPECT_FALSE(vcl::printer_printing());
  EXPECT_TRUE(pdfs().empty());
}

// A listing whose rows fail on paper (from its second sheet on).
void failing_row(std::uint16_t index, std::string& text) {
  if (vcl::printer_printing() && index > 43) throw std::runtime_error("riga illeggibile");
  item_row(index, text);
}
void show_failing_listing() {
  form7->show(listing_of(kListingColumns, listing_items, failing_row, item_header));
}

TEST_F(ViewerPrintTest, JobThatFailsPartWayIsAbandonedAndTheScreenRestored) {
  listing_items = 100;
  std::string before, after, out;
  while_shown(show_failing_listing, [&] {
    form7->BitBtn6->click();  // the last page, 6 of 6
    before = screen_view();
    testing::internal::CaptureStdout();
    form7->BitBtn1->click();
    out = testing::internal::GetCapturedStdout();
    after = screen_view();
  });
  EXPECT_NE(out.find("ERROR: riga illeggibile"), std::string::npos) << out;
  EXPECT_NE(before.find("6/6 rows 19 grid 22 buttons 11 device 0"), std::string::npos) << before;
  EXPECT_EQ(before, after);
  EXPECT_FALSE(vcl::printer_printing());
  EXPECT_TRUE(pdfs().empty());

  // The next job prints every sheet.
  listing_items = 100;
  while_shown(show_listing, [] { form7->BitBtn1->click(); });
  const auto files = pdfs();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(pdf_page_count(files[0]), 3);
}

}  // namespace

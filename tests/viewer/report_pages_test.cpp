// The viewer's page model: page counts, page filling, paging, geometry, printing.
#include "report/report_pages.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "base/arithmetic.h"
#include "base/text_helpers.h"
#include "report/report_buffer.h"

namespace {

// What the listing callbacks were asked for.
std::vector<int> asked_rows;
int header_calls = 0;

void test_row(std::uint16_t index, std::string& text) {
  asked_rows.push_back(index);
  text = "row" + std::to_string(index);
}

void test_header(std::string& title, std::string& first, std::string& second) {
  ++header_calls;
  title = "TITLE";
  first = "heading one";
  second = "heading two";
}

class PagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    report_buffer_start();
    report_clear();
    asked_rows.clear();
    header_calls = 0;
    viewer_geometry(800, 600);
  }

  void listing(std::uint16_t items) {
    store_report_columns({1, 8, 17, 26, 35, 44, 53, 62, 101, 0, 0});
    view_total = items;
    view_source = VIEW_LISTING;
    listing_row_callback = test_row;
    listing_header_callback = test_header;
    update_page_count(false);
  }

  void report(int lines) {
    for (int i = 1; i <= lines; ++i) report_add_line("line " + std::to_string(i));
    view_total = report_line_count;
    view_source = VIEW_REPORT;
    rows_per_page = REPORT_ROWS_ON_SCREEN;
    store_report_columns({1, 80, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    update_page_count(false);
  }

  // Grid rows and the first column's text, as the screen sink would write them.
  std::map<int, std::string> fill(std::uint16_t page) {
    std::map<int, std::string> rows;
    fill_page(page, [&](int k, int row) { rows[row] = column_text(report_page_buffer[k], 1); });
    return rows;
  }
};

struct PageCountCase {
  const char* name;
  std::uint16_t rows;
  std::uint16_t total;
  std::uint16_t pages;
};

class PageCountTest : public ::testing::TestWithParam<PageCountCase> {};

TEST_P(PageCountTest, CountsWholeAndPartPages) {
  const auto& c = GetParam();
  view_total = c.total;
  rows_per_page = c.rows;
  const bool buttons = update_page_count(false);
  EXPECT_EQ(page_count, c.pages);
  EXPECT_EQ(buttons, c.pages > 1);
  EXPECT_EQ(rows_per_page, c.rows);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageCountTest,
                         ::testing::Values(PageCountCase{"listing_19", 19, 19, 1},
                                           PageCountCase{"listing_20", 19, 20, 2},
                                           PageCountCase{"pipes_443", 19, 443, 24},
                                           PageCountCase{"series_30", 19, 30, 2},
                                           PageCountCase{"report_21", 21, 21, 1},
                                           PageCountCase{"report_22", 21, 22, 2},
                                           PageCountCase{"paper_43", 43, 43, 1},
                                           PageCountCase{"paper_100", 43, 100, 3},
                                           PageCountCase{"empty_listing", 19, 0, 1},
                                           PageCountCase{"most_items", 19, 65535, 3450}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PagePrinting, PrinterPagesHold43Rows) {
  view_total = 443;
  rows_per_page = LISTING_ROWS_ON_SCREEN;
  EXPECT_TRUE(update_page_count(true));
  EXPECT_EQ(rows_per_page, 43);
  EXPECT_EQ(page_count, 11);
}

TEST_F(PagesTest, ListingSecondPageShowsLastItemThenBlankRows) {
  listing(20);
  ASSERT_EQ(page_count, 2);
  const auto rows = fill(2);
  ASSERT_EQ(rows.size(), 2u + 19u);
  EXPECT_EQ(rows.at(1), "heading");  // first grid column: characters 1..7
  EXPECT_EQ(rows.at(2), "heading");
  EXPECT_EQ(rows.at(3), "row20  ");
  for (int row = 4; row <= 21; ++row) EXPECT_EQ(rows.at(row), "       ") << row;
  EXPECT_EQ(rows.count(0), 0u);  // grid row 0 is never written
  EXPECT_EQ(asked_rows, std::vector<int>{20});
  EXPECT_EQ(report_page_buffer[2], std::string(130, ' '));
}

TEST_F(PagesTest, ListingAsksOnlyForThePageShownAndTheHeaderEveryTime) {
  listing(443);
  fill(2);
  std::vector<int> expected(19);
  std::iota(expected.begin(), expected.end(), 20);
  EXPECT_EQ(asked_rows, expected);
  asked_rows.clear();
  fill(24);  // 438..443, then 13 blank rows not asked for
  expected.resize(6);
  std::iota(expected.begin(), expected.end(), 438);
  EXPECT_EQ(asked_rows, expected);
  EXPECT_EQ(header_calls, 2);
}

TEST_F(PagesTest, ListingRowsAreCutInto130CharactersAndColumns) {
  listing(1);
  listing_row_callback = [](std::uint16_t, std::string& text) {
    text = "   1   ABCDEFGHIJK" + std::string(200, 'x');
  };
  fill(1);
  EXPECT_EQ(report_page_buffer[1].size(), 130u);
  EXPECT_EQ(column_text(report_page_buffer[1], 1), "   1   ");
  EXPECT_EQ(column_text(report_page_buffer[1], 2), "ABCDEFGHI");
  EXPECT_EQ(column_text(report_page_buffer[1], 8), std::string(39, 'x'));
}

TEST_F(PagesTest, ListingRowThatFaultsShowsItsFaultAndThePageKeepsItsOwnRows) {
  listing(443);
  listing_row_callback = [](std::uint16_t index, std::string& text) {
    if (index == 100) throw ArithmeticError(kInvalidOperation);
    text = "row" + std::to_string(index);
  };
  const auto rows = fill(6);         // items 96..114
  ASSERT_EQ(rows.size(), 2u + 19u);  // every row of the page is written
  EXPECT_EQ(report_page_buffer[5], kInvalidOperation);
  EXPECT_EQ(rows.at(3), "row96  ");
  EXPECT_EQ(rows.at(6), "row99  ");
  EXPECT_EQ(rows.at(7), "Operazi");
  EXPECT_EQ(rows.at(8), "row101 ");
  EXPECT_EQ(rows.at(21), "row114 ");
}

TEST_F(PagesTest, ReportPagesShowTheirLinesFromGridRowZero) {
  report(22);
  ASSERT_EQ(page_count, 2);
  auto rows = fill(1);
  ASSERT_EQ(rows.size(), 21u);
  EXPECT_EQ(rows.at(0), pad_cut("line 1", 79));
  EXPECT_EQ(rows.at(20), pad_cut("line 21", 79));
  rows = fill(2);
  EXPECT_EQ(rows.at(0), pad_cut("line 22", 79));
  for (int row = 1; row <= 20; ++row) EXPECT_EQ(rows.at(row), std::string(79, ' ')) << row;
  EXPECT_EQ(report_page_buffer[1], pad_cut("line 22", 130));
}

TEST_F(PagesTest, ReportLineLongerThan79ShowsItsFirst79) {
  report_clear();
  report_add_line(std::string(79, 'a') + "bcd");
  view_total = 1;
  view_source = VIEW_REPORT;
  rows_per_page = REPORT_ROWS_ON_SCREEN;
  store_report_columns({1, 80, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  update_page_count(false);
  EXPECT_EQ(fill(1).at(0), std::string(79, 'a'));
}

TEST_F(PagesTest, PagingWrapsAtBothEnds) {
  report(100);
  ASSERT_EQ(page_count, 5);
  current_page = 5;
  turn_page_forward();
  EXPECT_EQ(current_page, 1);
  turn_page_back();
  EXPECT_EQ(current_page, 5);
  turn_page_back();
  EXPECT_EQ(current_page, 4);
  turn_page_forward();
  EXPECT_EQ(current_page, 5);
}

TEST_F(PagesTest, EmptyReportStaysOnItsOneBlankPage) {
  report(0);
  EXPECT_EQ(page_count, 1);
  turn_page_forward();
  EXPECT_EQ(current_page, 1);
  turn_page_back();
  EXPECT_EQ(current_page, 1);
  const auto rows = fill(1);
  EXPECT_EQ(rows.at(0), std::string(79, ' '));
}

TEST(ColumnSets, ColumnCountIsLastNonZeroPositionLessOne) {
  const std::vector<std::pair<std::array<std::uint16_t, 11>, int>> cases = {
      {{1, 8, 17, 26, 35, 44, 53, 62, 101, 0, 0}, 8},
      {{1, 7, 47, 56, 65, 74, 84, 0, 0, 0, 0}, 6},
      {{1, 6, 21, 31, 41, 49, 59, 72, 0, 0, 0}, 7},
      {{1, 80, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1},
  };
  for (const auto& [positions, columns] : cases) {
    store_report_columns(positions);
    EXPECT_EQ(column_count, columns);
    EXPECT_EQ(column_starts[12], 0);
    EXPECT_EQ(column_starts[13], 0);
  }
}

TEST(ColumnText, CutsAtPositionsAndPadsPastTheEnd) {
  store_report_columns({1, 7, 47, 56, 65, 74, 84, 0, 0, 0, 0});
  EXPECT_EQ(column_text("  1   SERIE A", 1), "  1   ");
  EXPECT_EQ(column_text("  1   SERIE A", 2), pad_cut("SERIE A", 40));
  EXPECT_EQ(column_text("  1   SERIE A", 6), std::string(10, ' '));
  EXPECT_EQ(column_text("", 3), std::string(9, ' '));
}

TEST(Geometry, Screen800x600) {
  const ViewerGeometry g = viewer_geometry(800, 600);
  EXPECT_DOUBLE_EQ(grid_char_width, 800.0 / 103.0);
  EXPECT_DOUBLE_EQ(grid_row_height, 19.6);
  EXPECT_EQ(grid_height_trim, 0);
  EXPECT_EQ(g.default_row_height, 19);
  EXPECT_EQ(rows_per_page, 19);
  EXPECT_EQ(current_page, 1);
  EXPECT_EQ(g.window, (Box{0, 0, 800, 600}));
  EXPECT_EQ(g.back_button, (Box{81, 529, 121, 41}));
  EXPECT_EQ(g.forward_button, (Box{202, 529, 113, 41}));
  EXPECT_EQ(g.ok_button, (Box{345, 529, 120, 41}));
  EXPECT_EQ(g.print_button, (Box{598, 529, 110, 41}));
  EXPECT_EQ(g.grid, (Box{2, 2, 795, 384}));
  // A listing's and a report's grid both take 23 row heights.
  EXPECT_EQ(grid_height_for(19 + 3 + 1), 450);

  store_report_columns({1, 8, 17, 26, 35, 44, 53, 62, 101, 0, 0});
  const std::vector<int> widths = listing_column_widths();
  EXPECT_EQ(widths, (std::vector<int>{54, 69, 69, 69, 69, 69, 69, 302}));
  EXPECT_EQ(std::accumulate(widths.begin(), widths.end(), 0), 770);
}

TEST(Geometry, LowScreensTakeFixedRowsAndTrim) {
  for (const int height : {480, 500}) {
    viewer_geometry(640, height);
    EXPECT_DOUBLE_EQ(grid_row_height, 18.0) << height;
    EXPECT_EQ(grid_height_trim, 13) << height;
    EXPECT_EQ(grid_height_for(23), 401) << height;
  }
  const ViewerGeometry g = viewer_geometry(640, 480);
  EXPECT_EQ(g.default_row_height, 18);
  EXPECT_EQ(g.ok_button, (Box{265, 409, 120, 41}));
  viewer_geometry(640, 501);
  EXPECT_EQ(grid_height_trim, 0);
  EXPECT_DOUBLE_EQ(grid_row_height, 391.0 / 25.0);
}

// A canvas that keeps the texts drawn, with the font in force; it measures every
// character 5 units wide per point of the font, capitals 8.
class TextCanvas : public vcl::Canvas {
 public:
  struct Text {
    int x, y;
    std::string text, font;
    int size;
  };
  std::vector<Text> texts;
  void move_to(int, int) override {}
  void line_to(int, int) override {}
  void text_out(int x, int y, const std::string& text) override {
    texts.push_back({x, y, text, font_, size_});
  }
  vcl::TextSize text_extent(const std::string& text) const override {
    int width = 0;
    for (char c : text) width += (c >= 'A' && c <= 'Z' ? 8 : 5) * size_;
    return {width, 10 * size_};
  }
  void set_pen_color(vcl::Color) override {}
  void set_pen_width(int) override {}
  void set_pen_mode(vcl::PenMode) override {}
  void set_font_name(const std::string& name) override { font_ = name; }
  void set_font_size(int points) override { size_ = points; }
  void set_font_color(vcl::Color) override {}
  vcl::Color pen_color() const override { return vcl::clBlack; }
  int pen_width() const override { return 1; }
  std::string font_name() const override { return font_; }
  int font_size() const override { return size_; }

 private:
  std::string font_;
  int size_ = 0;
};

// The area drawn in on an A4 sheet at 600 dots per inch with margins of 29 points.
constexpr PrintedSheet kA4{4475, 6533, 600};

TEST_F(PagesTest, PrintedReportSheetHas43FixedPitchLinesFrom79Down) {
  report(100);
  update_page_count(true);
  ASSERT_EQ(page_count, 3);
  TextCanvas canvas;
  prepare_print_sheet(kA4);
  fill_page(3, [&](int k, int) { print_report_line(canvas, report_page_buffer[k]); });
  ASSERT_EQ(canvas.texts.size(), 43u);
  for (int i = 0; i < 43; ++i) {
    const auto& t = canvas.texts[static_cast<std::size_t>(i)];
    EXPECT_EQ(t.x, 0);
    EXPECT_EQ(t.y, 79 * (i + 1));
    // In the grid's fixed-pitch face, so that its figures line up as on screen.
    EXPECT_EQ(t.font, "COURIER NEW");
    EXPECT_EQ(t.size, 10);
    EXPECT_EQ(t.text.size(), 130u);  // whole, not cut into columns
  }
  EXPECT_EQ(canvas.texts[0].text, pad_cut("line 87", 130));
  EXPECT_EQ(canvas.texts[13].text, pad_cut("line 100", 130));
  EXPECT_EQ(canvas.texts[14].text, std::string(130, ' '));
  EXPECT_EQ(canvas.texts[42].y, 3397);
}

TEST_F(PagesTest, PrintedListingSheetStartsWithTheTwoHeadingsInAlignedColumns) {
  listing(443);
  update_page_count(true);
  TextCanvas canvas;
  print_y = 500;  // every sheet starts again from the top
  prepare_print_sheet({4960, 7016, 600});
  fill_page(11, [&](int k, int) { print_report_line(canvas, report_page_buffer[k]); });
  // 2 headings and 43 rows, each drawn as the 8 columns of the pipe listing.
  ASSERT_EQ(canvas.texts.size(), 45u * 8u);
  const std::vector<int> column_x = {0, 337, 770, 1203, 1637, 2070, 2504, 2937};
  for (std::size_t line = 0; line < 45; ++line)
    for (std::size_t col = 0; col < 8; ++col) {
      const auto& t = canvas.texts[line * 8 + col];
      EXPECT_EQ(t.y, 79 * static_cast<int>(line + 1));
      EXPECT_EQ(t.x, column_x[col]);
      EXPECT_EQ(t.font, "TIMES NEW ROMAN");
      EXPECT_EQ(t.size, 10);
    }
  EXPECT_EQ(canvas.texts[0].text, "heading");
  EXPECT_EQ(canvas.texts[1].text, " one     ");
  EXPECT_EQ(canvas.texts[8].text, "heading");
  EXPECT_EQ(canvas.texts[16].text, "row431 ");
  EXPECT_EQ(canvas.texts[16].y, 237);
  EXPECT_EQ(canvas.texts[44 * 8].y, 3555);
  EXPECT_EQ(canvas.texts[44 * 8].text, "       ");
}

TEST(PrintSpacing, LinesKeepTheirLengthOnEveryResolution) {
  const std::vector<std::pair<int, int>> cases = {
      {600, 79}, {300, 40}, {1200, 158}, {360, 47}, {72, 9}};
  for (const auto& [dpi, spacing] : cases)
    EXPECT_EQ(print_line_spacing({4000, 6000, dpi}), spacing) << dpi;
}

TEST_F(PagesTest, AReportWithALongLineIsPrintedInASmallerFaceThatFitsIt) {
  report(3);
  report_buffer[2] = std::string(130, '8');  // the longest line a report can hold
  prepare_print_sheet(kA4);
  // 130 characters of 0.6 em fit 4475 dots at 600 dpi (537 points) at 6 points.
  EXPECT_EQ(print_points, 6);
  TextCanvas canvas;
  fill_page(1, [&](int k, int) { print_report_line(canvas, report_page_buffer[k]); });
  for (const auto& t : canvas.texts) EXPECT_EQ(t.size, 6);
  // 81 characters (the longest shipped report line) still fit at 10 points; a listing
  // keeps its face whatever the report buffer holds.
  report_buffer[2] = std::string(81, '8');
  prepare_print_sheet(kA4);
  EXPECT_EQ(print_points, 10);
  EXPECT_EQ(report_print_points({600, 3000, 300}, 130), 1);
  EXPECT_EQ(report_print_points(kA4, 0), 10);
}

TEST(SheetFooter, NamesTheProgramTheCaptionTheDateAndThePage) {
  const SheetFooter footer{"VELNARO", "  ARCHIVIO TUBI    numero TUBI:443 ", "17/12/2026"};
  EXPECT_EQ(footer_right_text(footer, 3, 11), "17/12/2026   pagina 3 di 11");
  TextCanvas canvas;
  print_sheet_footer(canvas, kA4, footer, 11, 11);
  ASSERT_EQ(canvas.texts.size(), 2u);
  // On the last line of the sheet, 79 dots above its bottom: the caption on one line,
  // the page against the right edge.
  EXPECT_EQ(canvas.texts[0].x, 0);
  EXPECT_EQ(canvas.texts[0].y, 6533 - 79);
  EXPECT_EQ(canvas.texts[0].text, "VELNARO - ARCHIVIO TUBI numero TUBI:443");
  EXPECT_EQ(canvas.texts[0].font, "TIMES NEW ROMAN");
  EXPECT_EQ(canvas.texts[0].size, 8);
  const std::string right = "17/12/2026   pagina 11 di 11";
  EXPECT_EQ(canvas.texts[1].text, right);
  EXPECT_EQ(canvas.texts[1].x, 4475 - canvas.text_extent(right).width);
  EXPECT_EQ(canvas.texts[1].y, 6533 - 79);
}

TEST(SheetFooter, ALongCaptionIsCutInItsMiddleSoThatItStaysClearOfThePage) {
  TextCanvas canvas;
  print_sheet_footer(
      canvas, kA4,
      {"VELNARO", "PERDITA DI CARICO " + std::string(120, 'W') + " (FINE)", "01/01/2026"}, 1, 1);
  ASSERT_EQ(canvas.texts.size(), 2u);
  const std::string left = canvas.texts[0].text;
  // Cut in its middle: its start and its end stay.
  EXPECT_EQ(left.rfind("VELNARO - PERDITA DI CARICO", 0), 0u) << left;
  EXPECT_NE(left.find("...W"), std::string::npos) << left;
  EXPECT_EQ(left.substr(left.size() - 8), "W (FINE)") << left;
  // Two characters of 103 across the sheet stay clear of the right part.
  const int left_end = canvas.text_extent(left).width;
  EXPECT_LE(left_end, canvas.texts[1].x - 2 * 4475 / 103);
  EXPECT_GT(canvas.text_extent(left + "W").width, canvas.texts[1].x - 2 * 4475 / 103 - 3 * 5 * 8);
}

TEST(SheetFooter, DateIsTheLocalDay) {
  EXPECT_EQ(print_date(0), "01/01/1970");  // the tests run in UTC
  EXPECT_EQ(print_date(1797465600), "17/12/2026");
}

}  // namespace

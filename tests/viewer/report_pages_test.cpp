// The viewer's page model: page counts, page filling, paging, geometry, printing.
#include "report/report_pages.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "base/arithmetic.h"
#include "base/text_helpers.h"

namespace {

// What the listing's functions were asked for.
std::vector<int> asked_rows;
int header_calls = 0;

std::string test_row(std::uint16_t index) {
  asked_rows.push_back(index);
  return "row" + std::to_string(index);
}

ListingHeadings test_header() {
  ++header_calls;
  return {"TITLE", "heading one", "heading two"};
}

const ColumnPositions kPipeColumns = {1, 8, 17, 26, 35, 44, 53, 62, 101, 0, 0};

class PagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    asked_rows.clear();
    header_calls = 0;
  }

  void listing(std::uint16_t items) {
    Listing l;
    l.columns = kPipeColumns;
    l.count = items;
    l.row = test_row;
    l.headings = test_header;
    source = std::move(l);
    rows = LISTING_ROWS_ON_SCREEN;
  }
  Listing& the_listing() { return std::get<Listing>(source); }

  void report(int lines) {
    Report r;
    for (int i = 1; i <= lines; ++i) add_report_line(r, "line " + std::to_string(i));
    source = std::move(r);
    rows = REPORT_ROWS_ON_SCREEN;
  }

  std::uint16_t page_count() const { return pages(source, rows); }

  // Grid rows and the first column's text, as the viewer writes them; the page's
  // lines stay in `shown`.
  std::map<int, std::string> fill(std::uint16_t n) { return fill(n, source_columns(source)); }
  std::map<int, std::string> fill(std::uint16_t n, const GridColumns& columns) {
    std::map<int, std::string> grid;
    shown = page(source, rows, n);
    for (const PageLine& line : shown) grid[line.row] = column_text(line.text, columns, 1);
    return grid;
  }
  // The whole text of the line shown in grid row `row`.
  std::string line_in(int row) const {
    for (const PageLine& line : shown)
      if (line.row == row) return line.text;
    return "(none)";
  }

  ReportSource source;
  std::uint16_t rows = 0;
  std::vector<PageLine> shown;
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
  EXPECT_EQ(pages_for(c.total, c.rows), c.pages);
  Listing listing;
  listing.count = c.total;
  EXPECT_EQ(pages(listing, c.rows), c.pages);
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

TEST_F(PagesTest, PrinterPagesHold43RowsAndScreenPages19Or21) {
  listing(443);
  EXPECT_EQ(ROWS_ON_PAPER, 43);
  EXPECT_EQ(pages(source, ROWS_ON_PAPER), 11);
  EXPECT_EQ(rows_on_screen(source), 19);
  report(1);
  EXPECT_EQ(rows_on_screen(source), 21);
}

TEST_F(PagesTest, ListingSecondPageShowsLastItemThenBlankRows) {
  listing(20);
  ASSERT_EQ(page_count(), 2);
  const auto rows = fill(2);
  ASSERT_EQ(rows.size(), 2u + 19u);
  EXPECT_EQ(rows.at(1), "heading");  // first grid column: characters 1..7
  EXPECT_EQ(rows.at(2), "heading");
  EXPECT_EQ(rows.at(3), "row20  ");
  for (int row = 4; row <= 21; ++row) EXPECT_EQ(rows.at(row), "       ") << row;
  EXPECT_EQ(rows.count(0), 0u);  // grid row 0 is never written
  EXPECT_EQ(asked_rows, std::vector<int>{20});
  EXPECT_EQ(line_in(4), std::string(130, ' '));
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
  the_listing().row = [](std::uint16_t) { return "   1   ABCDEFGHIJK" + std::string(200, 'x'); };
  fill(1);
  const GridColumns columns = grid_columns(kPipeColumns);
  EXPECT_EQ(line_in(3).size(), 130u);
  EXPECT_EQ(column_text(line_in(3), columns, 1), "   1   ");
  EXPECT_EQ(column_text(line_in(3), columns, 2), "ABCDEFGHI");
  EXPECT_EQ(column_text(line_in(3), columns, 8), std::string(39, 'x'));
}

TEST_F(PagesTest, ListingRowThatFaultsShowsItsFaultAndThePageKeepsItsOwnRows) {
  listing(443);
  the_listing().row = [](std::uint16_t index) {
    if (index == 100) throw ArithmeticError(kInvalidOperation);
    return "row" + std::to_string(index);
  };
  const auto rows = fill(6);         // items 96..114
  ASSERT_EQ(rows.size(), 2u + 19u);  // every row of the page is written
  EXPECT_EQ(line_in(7), kInvalidOperation);
  EXPECT_EQ(rows.at(3), "row96  ");
  EXPECT_EQ(rows.at(6), "row99  ");
  EXPECT_EQ(rows.at(7), "Operazi");
  EXPECT_EQ(rows.at(8), "row101 ");
  EXPECT_EQ(rows.at(21), "row114 ");
}

TEST_F(PagesTest, ReportPagesShowTheirLinesFromGridRowZero) {
  report(22);
  ASSERT_EQ(page_count(), 2);
  auto rows = fill(1);
  ASSERT_EQ(rows.size(), 21u);
  EXPECT_EQ(rows.at(0), pad_cut("line 1", 79));
  EXPECT_EQ(rows.at(20), pad_cut("line 21", 79));
  rows = fill(2);
  EXPECT_EQ(rows.at(0), pad_cut("line 22", 79));
  for (int row = 1; row <= 20; ++row) EXPECT_EQ(rows.at(row), std::string(79, ' ')) << row;
  EXPECT_EQ(line_in(0), pad_cut("line 22", 130));
}

TEST_F(PagesTest, ReportLineLongerThan79ShowsItsFirst79InAColumnOf79) {
  source = report_of({std::string(79, 'a') + "bcd"});
  rows = REPORT_ROWS_ON_SCREEN;
  EXPECT_EQ(fill(1, grid_columns({1, 80, 0, 0, 0, 0, 0, 0, 0, 0, 0})).at(0), std::string(79, 'a'));
}

TEST_F(PagesTest, AReportGetsAColumnWideEnoughForItsLongestLine) {
  report(3);
  EXPECT_EQ(source_columns(source).starts[2], 80);  // characters 1 to 79 at least
  EXPECT_EQ(source_columns(source).count, 1);
  std::get<Report>(source).lines[1] = std::string(81, '8');
  EXPECT_EQ(source_columns(source).starts[2], 82);
  EXPECT_EQ(fill(1).at(1), std::string(81, '8'));
  std::get<Report>(source).lines[1] = std::string(130, '8');
  EXPECT_EQ(source_columns(source).starts[2], 131);
  listing(1);
  EXPECT_EQ(source_columns(source).count, 8);
}

TEST_F(PagesTest, PagingWrapsAtBothEnds) {
  report(100);
  ASSERT_EQ(page_count(), 5);
  std::uint16_t current = 5;
  current = next_page(current, page_count());
  EXPECT_EQ(current, 1);
  current = previous_page(current, page_count());
  EXPECT_EQ(current, 5);
  current = previous_page(current, page_count());
  EXPECT_EQ(current, 4);
  current = next_page(current, page_count());
  EXPECT_EQ(current, 5);
}

TEST_F(PagesTest, EmptyReportStaysOnItsOneBlankPage) {
  report(0);
  EXPECT_EQ(page_count(), 1);
  EXPECT_EQ(next_page(1, page_count()), 1);
  EXPECT_EQ(previous_page(1, page_count()), 1);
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
    const GridColumns grid = grid_columns(positions);
    EXPECT_EQ(grid.count, columns);
    EXPECT_EQ(grid.starts[12], 0);
    EXPECT_EQ(grid.starts[13], 0);
  }
}

TEST(ColumnText, CutsAtPositionsAndPadsPastTheEnd) {
  const GridColumns c = grid_columns({1, 7, 47, 56, 65, 74, 84, 0, 0, 0, 0});
  EXPECT_EQ(column_text("  1   SERIE A", c, 1), "  1   ");
  EXPECT_EQ(column_text("  1   SERIE A", c, 2), pad_cut("SERIE A", 40));
  EXPECT_EQ(column_text("  1   SERIE A", c, 6), std::string(10, ' '));
  EXPECT_EQ(column_text("", c, 3), std::string(9, ' '));
}

TEST(Geometry, Screen800x600) {
  const ViewerGeometry g = viewer_geometry(800, 600);
  EXPECT_DOUBLE_EQ(g.char_width, 800.0 / 103.0);
  EXPECT_DOUBLE_EQ(g.row_height, 19.6);
  EXPECT_EQ(g.height_trim, 0);
  EXPECT_EQ(g.default_row_height, 19);
  EXPECT_EQ(g.window, (Box{0, 0, 800, 600}));
  EXPECT_EQ(g.back_button, (Box{81, 529, 121, 41}));
  EXPECT_EQ(g.forward_button, (Box{202, 529, 113, 41}));
  EXPECT_EQ(g.ok_button, (Box{345, 529, 120, 41}));
  EXPECT_EQ(g.print_button, (Box{598, 529, 110, 41}));
  EXPECT_EQ(g.grid, (Box{2, 2, 795, 384}));
  // A listing's and a report's grid both take 23 row heights.
  EXPECT_EQ(grid_height_for(19 + 3 + 1, g), 450);

  const std::vector<int> widths = listing_column_widths(grid_columns(kPipeColumns), g.char_width);
  EXPECT_EQ(widths, (std::vector<int>{54, 69, 69, 69, 69, 69, 69, 302}));
  EXPECT_EQ(std::accumulate(widths.begin(), widths.end(), 0), 770);
}

TEST(Geometry, LowScreensTakeFixedRowsAndTrim) {
  for (const int height : {480, 500}) {
    const ViewerGeometry low = viewer_geometry(640, height);
    EXPECT_DOUBLE_EQ(low.row_height, 18.0) << height;
    EXPECT_EQ(low.height_trim, 13) << height;
    EXPECT_EQ(grid_height_for(23, low), 401) << height;
  }
  const ViewerGeometry g = viewer_geometry(640, 480);
  EXPECT_EQ(g.default_row_height, 18);
  EXPECT_EQ(g.ok_button, (Box{265, 409, 120, 41}));
  const ViewerGeometry high = viewer_geometry(640, 501);
  EXPECT_EQ(high.height_trim, 0);
  EXPECT_DOUBLE_EQ(high.row_height, 391.0 / 25.0);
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
  ASSERT_EQ(pages(source, ROWS_ON_PAPER), 3);
  TextCanvas canvas;
  print_page(canvas, source, kA4, 3);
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
  TextCanvas canvas;
  print_page(canvas, source, {4960, 7016, 600}, 10);
  canvas.texts.clear();  // every sheet starts again from the top
  print_page(canvas, source, {4960, 7016, 600}, 11);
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
  // The longest line a report can hold.
  std::get<Report>(source).lines[1] = std::string(130, '8');
  // 130 characters of 0.6 em fit 4475 dots at 600 dpi (537 points) at 6 points.
  EXPECT_EQ(source_print_points(source, kA4), 6);
  TextCanvas canvas;
  print_page(canvas, source, kA4, 1);
  for (const auto& t : canvas.texts) EXPECT_EQ(t.size, 6);
  // A listing printed after it keeps its face: nothing of the report is left behind.
  const ReportSource long_report = source;
  listing(443);
  TextCanvas listing_canvas;
  print_page(listing_canvas, source, kA4, 1);
  for (const auto& t : listing_canvas.texts) EXPECT_EQ(t.size, 10);
  // 81 characters (the longest shipped report line) still fit at 10 points.
  source = long_report;
  std::get<Report>(source).lines[1] = std::string(81, '8');
  EXPECT_EQ(source_print_points(source, kA4), 10);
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

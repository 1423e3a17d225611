// Pages of a report with tables: every line once and in order, a continued table's
// headings at the top of its page, a heading never left at the foot of a page.
#include "report/report_paging.h"
#include "report/report_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<int>;

struct PlanCase {
  const char* name;
  int total, rows;
  std::vector<ReportTable> tables;
  PagePlan pages;
};

class ReportPagePlan : public ::testing::TestWithParam<PlanCase> {};

TEST_P(ReportPagePlan, RepeatsTheHeadingsOfAContinuedTable) {
  const PlanCase& c = GetParam();
  const PagePlan pages = report_page_plan(c.total, c.rows, c.tables);
  EXPECT_EQ(pages, c.pages);
  for (const Lines& page : pages) EXPECT_LE(static_cast<int>(page.size()), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportPagePlan,
    ::testing::Values(
        PlanCase{"NoTablesFixedPages", 5, 2, {}, {{1, 2}, {3, 4}, {5}}},
        PlanCase{"EmptyReportOnePage", 0, 3, {}, {{}}},
        // Lines 2-3 head a table of rows 4-9; 10 follows it.
        PlanCase{"ContinuedTable",
                 10,
                 4,
                 {{2, 3, 9}},
                 {{1, 2, 3, 4}, {2, 3, 5, 6}, {2, 3, 7, 8}, {2, 3, 9, 10}}},
        // The heading would end page 1 without a row: it starts page 2.
        PlanCase{"HeadingNotLeftAtTheFoot", 6, 3, {{3, 4, 6}}, {{1, 2}, {3, 4, 5}, {3, 4, 6}}},
        // A heading as high as the page is not repeated.
        PlanCase{"HeadingTooHighToRepeat", 5, 2, {{1, 2, 5}}, {{1, 2}, {3, 4}, {5}}},
        // Two tables: the second's rows continue under its own heading.
        PlanCase{
            "TwoTables", 9, 3, {{1, 1, 3}, {5, 5, 9}}, {{1, 2, 3}, {4, 5, 6}, {5, 7, 8}, {5, 9}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReportRowsOnSheet, FillTheSheetDownToTheFooter) {
  // An A4 sheet less 10 mm all round at 600 dpi: 6545 dots high, 79 between lines.
  const PrintedSheet a4{4488, 6545, 600};
  const int rows = report_rows_on_sheet(a4);
  EXPECT_EQ(rows, 80);
  // The last line's foot stays above the footer's top.
  EXPECT_LE((rows + 1) * print_line_spacing(a4), a4.height - print_line_spacing(a4));
  EXPECT_EQ(report_rows_on_sheet({100, 50, 600}), 1);
}

// The pager shows a report with tables by its plan: the repeated headings on top, blank
// rows after the page's own lines; printed, each sheet holds the rows that fill it.
TEST(ReportWithTables, PagedByItsPlanOnScreenAndOnPaper) {
  Report report;
  for (int i = 1; i <= 10; ++i) add_report_line(report, "riga " + std::to_string(i));
  report.tables = {{2, 3, 9}};
  const ReportSource source = report;
  EXPECT_EQ(pages(source, 4), 4);
  const std::vector<PageLine> second = page(source, 4, 2);
  ASSERT_EQ(second.size(), 4u);
  const auto text = [](const PageLine& l) {
    return l.text.substr(0, l.text.find_last_not_of(' ') + 1);
  };
  EXPECT_EQ(text(second[0]), "riga 2");
  EXPECT_EQ(text(second[1]), "riga 3");
  EXPECT_EQ(text(second[2]), "riga 5");
  EXPECT_EQ(second[3].row, 3);
  const std::vector<PageLine> last = page(source, 5, pages(source, 5));
  EXPECT_EQ(text(last.back()), "");

  const PrintedSheet a4{4488, 6545, 600};
  EXPECT_EQ(rows_on_paper(source, a4), 80);
  EXPECT_EQ(printed_pages(source, a4), 1);
  report.tables.clear();
  EXPECT_EQ(rows_on_paper(ReportSource{report}, a4), ROWS_ON_PAPER);
}

}  // namespace

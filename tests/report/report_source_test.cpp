// A report as a value: its lines as the report buffer always cut them, and the
// listing made of an archive's row and header functions.
#include "report/report_source.h"

#include <gtest/gtest.h>

TEST(ReportLines, ANewReportHasNoLines) {
  const Report report;
  EXPECT_TRUE(report.lines.empty());
  EXPECT_EQ(longest_report_line(report), 0u);
}

TEST(ReportLines, LinesAreCutAt130AndEmptyLinesCount) {
  Report report;
  add_report_line(report, std::string(131, 'x'));
  add_report_line(report, "");
  ASSERT_EQ(report.lines.size(), 2u);
  EXPECT_EQ(report.lines[0], std::string(130, 'x'));
  EXPECT_EQ(report.lines[1], "");
}

TEST(ReportLines, The501stLineStartsTheReportOver) {
  Report report;
  for (int i = 1; i <= 500; ++i) add_report_line(report, "line " + std::to_string(i));
  ASSERT_EQ(report.lines.size(), 500u);
  EXPECT_EQ(report.lines[499], "line 500");
  add_report_line(report, "line 501");
  ASSERT_EQ(report.lines.size(), 1u);
  EXPECT_EQ(report.lines[0], "line 501");
  add_report_line(report, "line 502");
  EXPECT_EQ(report.lines, (std::vector<std::string>{"line 501", "line 502"}));
}

TEST(ReportLines, ReportOfTakesItsFirstLineAsCaptionAndItsLongestLineWithoutBlanks) {
  const Report report = report_of({"TITOLO", "ab   ", "abcd", ""});
  EXPECT_EQ(report.caption, "TITOLO");
  EXPECT_EQ(report.lines.size(), 4u);
  EXPECT_EQ(longest_report_line(report), 6u);
  EXPECT_EQ(report_of({}).caption, "");
}

namespace {

int header_calls = 0;
void row_of(std::uint16_t index, std::string& text) {
  text = "voce " + std::to_string(index);
}
void header_of(std::string& title, std::string& first, std::string& second) {
  ++header_calls;
  title = "ELENCO";
  first = "uno";
  second = "due";
}

}  // namespace

TEST(ListingOf, TakesColumnsCountRowsAndHeadingsWithTheTitleAsCaption) {
  constexpr std::uint16_t columns[11] = {1, 8, 30, 0, 0, 0, 0, 0, 0, 0, 0};
  header_calls = 0;
  const Listing listing = listing_of(columns, 12, row_of, header_of);
  EXPECT_EQ(listing.caption, "ELENCO");
  EXPECT_EQ(listing.count, 12);
  EXPECT_EQ(listing.columns, (ColumnPositions{1, 8, 30, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(listing.row(3), "voce 3");
  EXPECT_EQ(listing.headings().second, "due");
  EXPECT_EQ(source_caption(listing), "ELENCO");
  EXPECT_EQ(longest_report_line(listing), 0u);
  EXPECT_EQ(header_calls, 2);
}

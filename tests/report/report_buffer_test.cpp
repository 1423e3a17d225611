#include <gtest/gtest.h>

#include "report/report_buffer.h"

TEST(ReportBuffer, ClearLeavesNoLinesAndBlankText) {
  report_buffer_start();
  report_add_line("old");
  report_clear();
  EXPECT_EQ(report_line_count, 0);
  for (int i = 1; i <= REPORT_MAX_LINES; ++i) ASSERT_EQ(report_buffer[i], std::string(130, ' '));
}

TEST(ReportBuffer, LinesAreCutAt130AndEmptyLinesCount) {
  report_clear();
  report_add_line(std::string(131, 'x'));
  report_add_line("");
  EXPECT_EQ(report_line_count, 2);
  EXPECT_EQ(report_buffer[1], std::string(130, 'x'));
  EXPECT_EQ(report_buffer[2], "");
}

TEST(ReportBuffer, The501stLineWrapsToLine1) {
  report_clear();
  for (int i = 1; i <= 500; ++i) report_add_line("line " + std::to_string(i));
  EXPECT_EQ(report_line_count, 500);
  EXPECT_EQ(report_buffer[500], "line 500");
  report_add_line("line 501");
  EXPECT_EQ(report_line_count, 1);
  EXPECT_EQ(report_buffer[1], "line 501");
  EXPECT_EQ(report_buffer[2], "line 2");
}

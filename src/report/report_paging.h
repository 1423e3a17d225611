// Pages of a report that holds tables: a page that begins inside a table's rows begins
// with the table's heading lines again, and a heading never ends a page without a row
// of its table below it. The report viewer shows and prints such a report by these
// pages; a report without tables keeps its fixed pages (report_pages.h).
#pragma once

#include <vector>

#include "report/printed_sheet.h"
#include "report/report_pages.h"

// A table of a report, by its line numbers (1-based, as the report buffer counts them):
// its heading lines heading_first..heading_last, its rows heading_last + 1..last.
struct ReportTable {
  int heading_first = 0;
  int heading_last = 0;
  int last = 0;
  bool operator==(const ReportTable&) const = default;
};

// The line numbers each page shows, in order, for a report of `total` lines at `rows`
// lines a page (a page never holds more). Every line of the report appears once,
// in order; headings repeated at the top of a continued table appear again. Headings
// that would fill a page alone are not repeated.
using PagePlan = std::vector<std::vector<int>>;
PagePlan report_page_plan(int total, int rows, const std::vector<ReportTable>& tables);

// The report lines a printed sheet holds: from the first line, one line spacing below
// the top, down to the line above the footer, at most the page buffer's lines.
int report_rows_on_sheet(const PrintedSheet& sheet);

// Composes a page of the plan into report_page_buffer as fill_page does (`rows` lines,
// blank past the page's own) and hands every line to the sink, line k to row k - 1.
// Resets print_y.
void fill_planned_page(const std::vector<int>& lines, int rows, const PageLineSink& sink);

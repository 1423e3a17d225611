// Pages of a report that holds tables: a page that begins inside a table's rows begins
// with the table's heading lines again, and a heading never ends a page without a row
// of its table below it. A report without tables keeps its fixed pages (report_pages.h).
#pragma once

#include <vector>

#include "report/printed_sheet.h"
#include "report/report_source.h"

// The line numbers each page shows, in order, for a report of `total` lines at `rows`
// lines a page (a page never holds more). Every line of the report appears once,
// in order; headings repeated at the top of a continued table appear again. Headings
// that would fill a page alone are not repeated.
using PagePlan = std::vector<std::vector<int>>;
PagePlan report_page_plan(int total, int rows, const std::vector<ReportTable>& tables);

// The report lines a printed sheet holds: from the first line, one line spacing below
// the top, down to the line above the footer, at most a page's lines.
int report_rows_on_sheet(const PrintedSheet& sheet);

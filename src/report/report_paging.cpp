#include "report/report_paging.h"

#include <algorithm>
#include <string>

#include "report/report_pages.h"

namespace {

const ReportTable* table_of_row(const std::vector<ReportTable>& tables, int line) {
  for (const ReportTable& t : tables)
    if (line > t.heading_last && line <= t.last) return &t;
  return nullptr;
}

const ReportTable* table_headed_at(const std::vector<ReportTable>& tables, int line) {
  for (const ReportTable& t : tables)
    if (line == t.heading_first && t.last > t.heading_last) return &t;
  return nullptr;
}

int heading_lines(const ReportTable& t) {
  return t.heading_last - t.heading_first + 1;
}

}  // namespace

PagePlan report_page_plan(int total, int rows, const std::vector<ReportTable>& tables) {
  PagePlan pages;
  rows = std::max(rows, 1);
  std::vector<int> page;
  for (int line = 1; line <= total; ++line) {
    // A heading goes to the next page when its first row would not follow it on this one.
    if (const ReportTable* t = table_headed_at(tables, line);
        t != nullptr && !page.empty() &&
        static_cast<int>(page.size()) + heading_lines(*t) + 1 > rows &&
        heading_lines(*t) + 1 <= rows) {
      pages.push_back(std::move(page));
      page.clear();
    }
    if (static_cast<int>(page.size()) >= rows) {
      pages.push_back(std::move(page));
      page.clear();
    }
    if (page.empty()) {
      // A table that goes on: its headings first, where they leave room for a row.
      if (const ReportTable* t = table_of_row(tables, line);
          t != nullptr && line > t->heading_last + 1 && heading_lines(*t) < rows)
        for (int h = t->heading_first; h <= t->heading_last; ++h) page.push_back(h);
    }
    page.push_back(line);
  }
  if (!page.empty() || pages.empty()) pages.push_back(std::move(page));
  return pages;
}

int report_rows_on_sheet(const PrintedSheet& sheet) {
  const int spacing = print_line_spacing(sheet);
  return std::clamp(sheet.height / spacing - 2, 1, REPORT_PAGE_LINES);
}

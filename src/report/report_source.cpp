#include "report/report_source.h"

#include <algorithm>
#include <iterator>

void add_report_line(Report& report, std::string_view text) {
  if (report.lines.size() >= static_cast<std::size_t>(REPORT_MAX_LINES)) report.lines.clear();
  report.lines.emplace_back(text.substr(0, REPORT_LINE_WIDTH));
}

Report report_of(const std::vector<std::string>& lines) {
  Report report;
  for (const std::string& line : lines) add_report_line(report, line);
  if (!report.lines.empty()) report.caption = report.lines.front();
  return report;
}

Listing listing_of(const std::uint16_t (&columns)[11], int count, ListingRowFunction row,
                   ListingHeaderFunction header) {
  Listing listing;
  std::copy(std::begin(columns), std::end(columns), listing.columns.begin());
  listing.count = static_cast<std::uint16_t>(count);
  listing.row = [row](std::uint16_t index) {
    std::string text;
    row(index, text);
    return text;
  };
  listing.headings = [header] {
    ListingHeadings h;
    header(h.title, h.first, h.second);
    return h;
  };
  listing.caption = listing.headings().title;
  return listing;
}

const std::string& source_caption(const ReportSource& source) {
  return std::visit([](const auto& s) -> const std::string& { return s.caption; }, source);
}

std::size_t longest_report_line(const ReportSource& source) {
  const Report* report = std::get_if<Report>(&source);
  if (report == nullptr) return 0;
  std::size_t longest = 0;
  for (const std::string& line : report->lines) {
    const std::size_t end = line.find_last_not_of(' ');
    if (end != std::string::npos) longest = std::max(longest, end + 1);
  }
  return longest;
}

#include "circuit/circuit_pages.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace {

// The table whose heading is `heading`, found in `lines` from `from` (0-based): its
// rows run to the line before the next empty one (or the end).
std::optional<ReportTable> find_table(const std::vector<std::string>& lines,
                                      const std::vector<std::string>& heading, std::size_t& from) {
  if (heading.empty()) return std::nullopt;
  for (std::size_t i = from; i + heading.size() <= lines.size(); ++i) {
    if (!std::equal(heading.begin(), heading.end(), lines.begin() + static_cast<long>(i))) continue;
    std::size_t end = i + heading.size();
    while (end < lines.size() && !lines[end].empty()) ++end;
    from = end;
    return ReportTable{static_cast<int>(i) + 1, static_cast<int>(i + heading.size()),
                       static_cast<int>(end)};
  }
  return std::nullopt;
}

}  // namespace

std::vector<ReportTable> circuit_report_tables(const CircuitReport& report, int max_lines) {
  const std::vector<std::string> lines = viewer_lines(report, max_lines);
  std::vector<ReportTable> tables;
  std::size_t from = report.warnings.size() + report.settings.size();
  for (const auto* heading : {&report.section_header, &report.input_header, &report.terminal_header,
                              &report.size_header, &report.fitting_header})
    if (const std::optional<ReportTable> t = find_table(lines, *heading, from))
      tables.push_back(*t);
  return tables;
}

Report viewer_report(const CircuitReport& report, std::string caption) {
  Report shown;
  for (const std::string& l : viewer_lines(report, REPORT_MAX_LINES)) add_report_line(shown, l);
  shown.caption = std::move(caption);
  shown.tables = circuit_report_tables(report);
  return shown;
}

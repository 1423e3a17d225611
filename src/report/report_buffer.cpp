#include "report/report_buffer.h"

std::array<std::string, REPORT_MAX_LINES + 1> report_buffer;
std::uint16_t report_line_count = 0;
std::array<std::string, REPORT_PAGE_LINES + 1> report_page_buffer;

void report_buffer_start() {
  for (auto& line : report_buffer) line.clear();
  for (auto& line : report_page_buffer) line.clear();
  report_line_count = 0;
}

void report_clear() {
  for (int i = 1; i <= REPORT_MAX_LINES; ++i) report_buffer[i].assign(REPORT_LINE_WIDTH, ' ');
  report_line_count = 0;
}

void report_add_line(std::string_view text) {
  std::string_view cut = text.substr(0, REPORT_LINE_WIDTH);
  ++report_line_count;
  if (report_line_count > REPORT_MAX_LINES) report_line_count = 1;
  report_buffer[report_line_count].assign(cut);
}

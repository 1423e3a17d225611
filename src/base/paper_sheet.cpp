#include "base/paper_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace {

// Line spacing in dots of a 600-dpi sheet.
constexpr int kSpacingAt600 = 79;
// Characters (of 103 across the sheet) kept clear between the footer's two parts.
constexpr int kFooterGapChars = 2;

// The caption on one line: blanks at both ends dropped and runs of blanks made one.
std::string one_line(std::string_view caption) {
  std::string text;
  for (char c : caption) {
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    if (c == ' ' && (text.empty() || text.back() == ' ')) continue;
    text += c;
  }
  if (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

int print_line_spacing(const PrintedSheet& sheet) {
  const long spacing = std::lround(static_cast<double>(kSpacingAt600) * sheet.dpi / 600.0);
  return static_cast<int>(std::max(1L, spacing));
}

std::string print_date(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[40];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", local.tm_mday, local.tm_mon + 1,
                local.tm_year + 1900);
  return text;
}

std::string footer_left_text(const vcl::Canvas& canvas, const SheetFooter& footer, int room) {
  const std::string whole = footer.program + " - " + one_line(footer.caption);
  if (canvas.text_extent(whole).width <= room) return whole;
  // Cut in its middle, so that both its start (what the sheet is) and its end (a
  // file's name, the mark of changes not saved) stay: the most characters, taken
  // about equally from each end, that fit with "..." between them.
  auto cut = [&](std::size_t keep) {
    std::string head = whole.substr(0, keep - keep / 2);
    std::string tail = whole.substr(whole.size() - keep / 2);
    while (!head.empty() && head.back() == ' ') head.pop_back();
    while (!tail.empty() && tail.front() == ' ') tail.erase(0, 1);
    return head + "..." + tail;
  };
  std::size_t low = 0, high = whole.size() - 1;  // cut(low) fits, or nothing does
  while (low < high) {
    const std::size_t middle = (low + high + 1) / 2;
    if (canvas.text_extent(cut(middle)).width <= room)
      low = middle;
    else
      high = middle - 1;
  }
  return cut(low);
}

std::string footer_right_text(const SheetFooter& footer, int page, int pages) {
  return footer.date + "   pagina " + std::to_string(page) + " di " + std::to_string(pages);
}

void print_sheet_footer(vcl::Canvas& canvas, const PrintedSheet& sheet, const SheetFooter& footer,
                        int page, int pages) {
  canvas.set_font_name(PRINT_FOOTER_FONT);
  canvas.set_font_size(PRINT_FOOTER_POINTS);
  canvas.set_font_color(vcl::clBlack);
  const int y = sheet.height - print_line_spacing(sheet);
  const std::string right = footer_right_text(footer, page, pages);
  const int right_x = std::max(0, sheet.width - canvas.text_extent(right).width);
  const int gap = static_cast<int>(std::ceil(kFooterGapChars * sheet.width / PRINT_CHARS_ACROSS));
  canvas.text_out(0, y, footer_left_text(canvas, footer, right_x - gap));
  canvas.text_out(right_x, y, right);
}

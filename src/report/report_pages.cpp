#include "report/report_pages.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "base/arithmetic.h"
#include "report/report_paging.h"

GridColumns grid_columns(const ColumnPositions& positions) {
  GridColumns columns;
  for (std::size_t i = 0; i < positions.size(); ++i) columns.starts[i + 1] = positions[i];
  int last = 0;
  for (int k = 1; k <= COLUMN_POSITIONS; ++k)
    if (columns.starts[k] != 0) last = k;
  columns.count = static_cast<std::uint16_t>(last > 0 ? last - 1 : 0);
  return columns;
}

GridColumns source_columns(const ReportSource& source) {
  if (const Listing* listing = std::get_if<Listing>(&source)) return grid_columns(listing->columns);
  std::size_t longest = 0;
  for (const std::string& line : std::get<Report>(source).lines)
    longest = std::max(longest, line.size());
  const auto end = static_cast<std::uint16_t>(std::clamp<std::size_t>(longest + 1, 80, 131));
  return grid_columns({1, end, 0, 0, 0, 0, 0, 0, 0, 0, 0});
}

ViewerGeometry viewer_geometry(int width, int height) {
  ViewerGeometry g;
  g.char_width = width / 103.0;
  // The rule gives 18-pixel rows below 500 pixels and (H - 110) / 25 above; a screen
  // of exactly 500 takes the low-screen rows, which keep the 15-pixel grid font legible.
  if (height <= 500) {
    g.row_height = 18.0;
    g.height_trim = 13;
    // A screen too low for the listing's rows of 18 pixels above the buttons gets
    // rows that fit there, and a grid no lower than its rows.
    const int room = height - BUTTON_HEIGHT - 30 - 2;
    constexpr int listing_rows = LISTING_ROWS_ON_SCREEN + 3;
    if (room < listing_rows * 18) {
      const int row = std::max(1, room / listing_rows);
      g.row_height = row;
      g.height_trim = static_cast<std::uint16_t>(std::min(13, row));
    }
  } else {
    g.height_trim = 0;
    g.row_height = (height - 110) / 25.0;
  }

  g.window = {0, 0, width, height};
  const int half = width / 2;
  const auto button = [height](int left, int w) {
    return Box{left, height - BUTTON_HEIGHT - 30, w, BUTTON_HEIGHT};
  };
  g.ok_button = button(half - 55, OK_BUTTON_WIDTH);
  g.print_button = button(half + 198, PRINT_BUTTON_WIDTH);
  g.back_button = button(half - 319, BACK_BUTTON_WIDTH);
  g.forward_button = button(half - 198, FORWARD_BUTTON_WIDTH);
  g.grid = {2, 2, width - 5, static_cast<int>(std::trunc(20 * g.row_height)) - 8};
  g.default_row_height = static_cast<int>(std::trunc(g.row_height));
  return g;
}

std::uint16_t pages_for(std::uint16_t total, std::uint16_t rows) {
  if (rows == 0) return 1;
  const int pages = total / rows + (total % rows != 0 ? 1 : 0);
  return static_cast<std::uint16_t>(std::max(pages, 1));
}

std::uint16_t source_items(const ReportSource& source) {
  if (const Listing* listing = std::get_if<Listing>(&source)) return listing->count;
  return static_cast<std::uint16_t>(std::get<Report>(source).lines.size());
}

namespace {

// The tables a source is paged by: a report's own, none for a listing.
const std::vector<ReportTable>* tables_of(const ReportSource& source) {
  const Report* report = std::get_if<Report>(&source);
  if (report == nullptr || report->tables.empty()) return nullptr;
  return &report->tables;
}

PagePlan plan_of(const ReportSource& source, const std::vector<ReportTable>& tables,
                 std::uint16_t rows) {
  return report_page_plan(source_items(source), std::min<int>(rows, REPORT_PAGE_LINES), tables);
}

}  // namespace

std::uint16_t pages(const ReportSource& source, std::uint16_t rows) {
  if (const std::vector<ReportTable>* tables = tables_of(source))
    return static_cast<std::uint16_t>(plan_of(source, *tables, rows).size());
  return pages_for(source_items(source), rows);
}

std::uint16_t rows_on_screen(const ReportSource& source) {
  return std::holds_alternative<Listing>(source) ? LISTING_ROWS_ON_SCREEN : REPORT_ROWS_ON_SCREEN;
}

std::vector<int> listing_column_widths(const GridColumns& columns, double char_width) {
  std::vector<int> widths;
  for (int i = 1; i <= columns.count; ++i) {
    const int chars = columns.starts[i + 1] - columns.starts[i];
    widths.push_back(static_cast<int>(std::trunc(chars * char_width)));
  }
  return widths;
}

int grid_height_for(int rows, const ViewerGeometry& geometry) {
  return static_cast<int>(std::trunc(rows * geometry.row_height)) - geometry.height_trim;
}

std::string column_text(std::string_view line, const GridColumns& columns, int column) {
  const int first = columns.starts[column];
  const int width = columns.starts[column + 1] - first;
  if (width <= 0) return {};
  std::string text(static_cast<std::size_t>(width), ' ');
  const int from = first - 1;
  if (from < static_cast<int>(line.size())) {
    const std::string_view part = line.substr(from, width);
    text.replace(0, part.size(), part);
  }
  return text;
}

namespace {

std::string_view first_chars_of(std::string_view text) {
  return text.substr(0, REPORT_LINE_WIDTH);
}

std::string first_chars(std::string_view text) {
  return std::string(first_chars_of(text));
}

std::string blank_line() {
  return std::string(REPORT_LINE_WIDTH, ' ');
}

}  // namespace

std::vector<PageLine> page(const ReportSource& source, std::uint16_t rows, std::uint16_t n) {
  const int shown = std::min<int>(rows, REPORT_PAGE_LINES);
  const int first = (n - 1) * shown + 1;
  const int last = n * shown;
  std::vector<PageLine> lines;
  lines.reserve(static_cast<std::size_t>(shown) + 2);
  if (const Listing* listing = std::get_if<Listing>(&source)) {
    ListingHeadings headings;
    if (listing->headings) headings = listing->headings();
    lines.push_back({1, first_chars(headings.first)});
    lines.push_back({2, first_chars(headings.second)});
    int row = 3;
    for (int index = first; index <= last; ++index, ++row) {
      if (index <= listing->count && listing->row) {
        std::string text;
        try {
          text = listing->row(static_cast<std::uint16_t>(index));
        } catch (const ArithmeticError& fault) {
          // A row that cannot be computed shows its fault in its own place; the
          // rows after it are still this page's own.
          text = fault.what();
        }
        lines.push_back({row, first_chars(text)});
      } else {
        lines.push_back({row, blank_line()});
      }
    }
    return lines;
  }
  const std::vector<std::string>& report = std::get<Report>(source).lines;
  // Every line 130 characters, blanks after its text; blank past the report's end.
  const auto report_line = [&report](int index) {
    std::string line = blank_line();
    if (index >= 1 && index <= static_cast<int>(report.size())) {
      const std::string_view text = first_chars_of(report[static_cast<std::size_t>(index - 1)]);
      line.replace(0, text.size(), text);
    }
    return line;
  };
  if (const std::vector<ReportTable>* tables = tables_of(source)) {
    // The page's own lines as its plan lists them, blank rows after them.
    const PagePlan plan = plan_of(source, *tables, rows);
    const std::vector<int> none;
    const std::vector<int>& own = n >= 1 && n <= plan.size() ? plan[n - 1] : none;
    for (int row = 0; row < shown; ++row)
      lines.push_back(
          {row, report_line(row < static_cast<int>(own.size()) ? own[static_cast<std::size_t>(row)]
                                                               : 0)});
    return lines;
  }
  int row = 0;
  for (int index = first; index <= last; ++index, ++row) lines.push_back({row, report_line(index)});
  return lines;
}

std::uint16_t next_page(std::uint16_t current, std::uint16_t count) {
  return current >= count ? 1 : static_cast<std::uint16_t>(current + 1);
}

std::uint16_t previous_page(std::uint16_t current, std::uint16_t count) {
  return current <= 1 ? count : static_cast<std::uint16_t>(current - 1);
}

int source_print_points(const ReportSource& source, const PrintedSheet& sheet) {
  return report_print_points(sheet, longest_report_line(source));
}

std::uint16_t rows_on_paper(const ReportSource& source, const PrintedSheet& sheet) {
  if (tables_of(source) != nullptr) return static_cast<std::uint16_t>(report_rows_on_sheet(sheet));
  return ROWS_ON_PAPER;
}

std::uint16_t printed_pages(const ReportSource& source, const PrintedSheet& sheet) {
  return pages(source, rows_on_paper(source, sheet));
}

void print_page(vcl::Canvas& canvas, const ReportSource& source, const PrintedSheet& sheet,
                std::uint16_t n) {
  const int spacing = print_line_spacing(sheet);
  const std::uint16_t rows = rows_on_paper(source, sheet);
  int y = 0;
  if (std::holds_alternative<Report>(source)) {
    const int points = source_print_points(source, sheet);
    for (const PageLine& line : page(source, rows, n)) {
      y += spacing;
      canvas.set_font_name(PRINT_FIXED_FONT_NAME);
      canvas.set_font_size(points);
      canvas.text_out(0, y, line.text);
    }
    return;
  }
  const GridColumns columns = source_columns(source);
  const double pitch = sheet.width / PRINT_CHARS_ACROSS;
  for (const PageLine& line : page(source, rows, n)) {
    y += spacing;
    canvas.set_font_name(PRINT_FONT_NAME);
    canvas.set_font_size(PRINT_FONT_POINTS);
    for (int i = 1; i <= columns.count; ++i) {
      const int x = static_cast<int>(std::trunc((columns.starts[i] - 1) * pitch));
      canvas.text_out(x, y, column_text(line.text, columns, i));
    }
  }
}

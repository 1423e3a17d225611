#include "report/report_pages.h"

#include <algorithm>
#include <cmath>

#include "base/arithmetic.h"
#include "report/report_buffer.h"

std::uint8_t view_source = VIEW_REPORT;
std::uint16_t view_total = 0;
std::uint16_t rows_per_page = LISTING_ROWS_ON_SCREEN;
std::uint16_t current_page = 1;
std::uint16_t page_count = 1;
std::array<std::uint16_t, COLUMN_POSITIONS + 1> column_starts{};
std::uint16_t column_count = 0;
double grid_char_width = 0.0;
double grid_row_height = 0.0;
std::uint16_t grid_height_trim = 0;
std::uint16_t print_y = 0;
PrintedSheet print_sheet;
int print_points = PRINT_FONT_POINTS;
ListingRowCallback listing_row_callback = nullptr;
ListingHeaderCallback listing_header_callback = nullptr;

void store_report_columns(const std::array<std::uint16_t, 11>& positions) {
  column_starts.fill(0);
  for (std::size_t i = 0; i < positions.size(); ++i) column_starts[i + 1] = positions[i];
  int last = 0;
  for (int k = 1; k <= COLUMN_POSITIONS; ++k)
    if (column_starts[k] != 0) last = k;
  column_count = static_cast<std::uint16_t>(last > 0 ? last - 1 : 0);
}

ViewerGeometry viewer_geometry(int width, int height) {
  current_page = 1;
  grid_char_width = width / 103.0;
  // The rule gives 18-pixel rows below 500 pixels and (H - 110) / 25 above; a screen
  // of exactly 500 takes the low-screen rows, which keep the 15-pixel grid font legible.
  if (height <= 500) {
    grid_row_height = 18.0;
    grid_height_trim = 13;
    // A screen too low for the listing's rows of 18 pixels above the buttons gets
    // rows that fit there, and a grid no lower than its rows.
    const int room = height - BUTTON_HEIGHT - 30 - 2;
    constexpr int listing_rows = LISTING_ROWS_ON_SCREEN + 3;
    if (room < listing_rows * 18) {
      const int row = std::max(1, room / listing_rows);
      grid_row_height = row;
      grid_height_trim = static_cast<std::uint16_t>(std::min(13, row));
    }
  } else {
    grid_height_trim = 0;
    grid_row_height = (height - 110) / 25.0;
  }
  rows_per_page = LISTING_ROWS_ON_SCREEN;

  ViewerGeometry g;
  g.window = {0, 0, width, height};
  const int half = width / 2;
  const auto button = [height](int left, int w) {
    return Box{left, height - BUTTON_HEIGHT - 30, w, BUTTON_HEIGHT};
  };
  g.ok_button = button(half - 55, OK_BUTTON_WIDTH);
  g.print_button = button(half + 198, PRINT_BUTTON_WIDTH);
  g.back_button = button(half - 319, BACK_BUTTON_WIDTH);
  g.forward_button = button(half - 198, FORWARD_BUTTON_WIDTH);
  g.grid = {2, 2, width - 5, static_cast<int>(std::trunc(20 * grid_row_height)) - 8};
  g.default_row_height = static_cast<int>(std::trunc(grid_row_height));
  return g;
}

std::uint16_t pages_for(std::uint16_t total, std::uint16_t rows) {
  if (rows == 0) return 1;
  const int pages = total / rows + (total % rows != 0 ? 1 : 0);
  return static_cast<std::uint16_t>(std::max(pages, 1));
}

bool update_page_count(bool printing) {
  if (printing) rows_per_page = ROWS_ON_PAPER;
  page_count = pages_for(view_total, rows_per_page);
  return page_count > 1;
}

std::vector<int> listing_column_widths() {
  std::vector<int> widths;
  for (int i = 1; i <= column_count; ++i) {
    const int chars = column_starts[i + 1] - column_starts[i];
    widths.push_back(static_cast<int>(std::trunc(chars * grid_char_width)));
  }
  return widths;
}

int grid_height_for(int rows) {
  return static_cast<int>(std::trunc(rows * grid_row_height)) - grid_height_trim;
}

std::string column_text(std::string_view line, int column) {
  const int first = column_starts[column];
  const int width = column_starts[column + 1] - first;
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

std::string first_chars(std::string_view text) {
  return std::string(text.substr(0, REPORT_LINE_WIDTH));
}

const std::string& blank_line() {
  static const std::string blanks(REPORT_LINE_WIDTH, ' ');
  return blanks;
}

}  // namespace

void fill_page(std::uint16_t page, const PageLineSink& write_page_line) {
  print_y = 0;
  const int rows = std::min<int>(rows_per_page, REPORT_PAGE_LINES);
  const int first = (page - 1) * rows + 1;
  const int last = page * rows;
  if (view_source == VIEW_LISTING) {
    std::string title, heading1, heading2;
    if (listing_header_callback != nullptr) listing_header_callback(title, heading1, heading2);
    report_page_buffer[1] = first_chars(title);
    report_page_buffer[2] = first_chars(heading1);
    report_page_buffer[3] = first_chars(heading2);
    write_page_line(2, 1);
    write_page_line(3, 2);
    int k = 1;
    for (int index = first; index <= last; ++index, ++k) {
      if (index <= view_total && listing_row_callback != nullptr) {
        std::string text;
        try {
          listing_row_callback(static_cast<std::uint16_t>(index), text);
        } catch (const ArithmeticError& fault) {
          // A row that cannot be computed shows its fault in its own place; the
          // rows after it are still this page's own.
          text = fault.what();
        }
        report_page_buffer[k] = first_chars(text);
      } else {
        report_page_buffer[k] = blank_line();
      }
      write_page_line(k, k + 2);
    }
  } else {
    int k = 1;
    for (int index = first; index <= last; ++index, ++k) {
      if (index <= view_total && index <= REPORT_MAX_LINES) {
        std::string line = first_chars(report_buffer[index]);
        line.resize(REPORT_LINE_WIDTH, ' ');
        report_page_buffer[k] = std::move(line);
      } else {
        report_page_buffer[k] = blank_line();
      }
      write_page_line(k, k - 1);
    }
  }
}

void turn_page_forward() {
  ++current_page;
  if (current_page > page_count) current_page = 1;
}

void turn_page_back() {
  if (current_page <= 1)
    current_page = page_count;
  else
    --current_page;
}

void prepare_print_sheet(const PrintedSheet& sheet) {
  print_sheet = sheet;
  std::size_t longest = 0;
  if (view_source != VIEW_LISTING) {
    for (int i = 1; i <= view_total && i <= REPORT_MAX_LINES; ++i) {
      const std::string_view line = report_buffer[i];
      const std::size_t end = line.find_last_not_of(' ');
      if (end != std::string_view::npos) longest = std::max(longest, end + 1);
    }
  }
  print_points = report_print_points(sheet, longest);
}

void print_report_line(vcl::Canvas& canvas, std::string_view text) {
  print_y = static_cast<std::uint16_t>(print_y + print_line_spacing(print_sheet));
  if (view_source != VIEW_LISTING) {
    canvas.set_font_name(PRINT_FIXED_FONT_NAME);
    canvas.set_font_size(print_points);
    canvas.text_out(0, print_y, std::string(text));
    return;
  }
  canvas.set_font_name(PRINT_FONT_NAME);
  canvas.set_font_size(PRINT_FONT_POINTS);
  const double pitch = print_sheet.width / PRINT_CHARS_ACROSS;
  for (int i = 1; i <= column_count; ++i) {
    const int x = static_cast<int>(std::trunc((column_starts[i] - 1) * pitch));
    canvas.text_out(x, print_y, column_text(text, i));
  }
}

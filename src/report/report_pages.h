// The page model of the report viewer, as functions of the source shown: which lines
// of a report or of a listing make up each page, how a page line is cut into grid
// columns, the window geometry on a given screen, and how a page is printed on a
// sheet. The viewer window (report_viewer) holds what it shows and calls these.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/canvas.h"
#include "report/printed_sheet.h"
#include "report/report_source.h"

inline constexpr std::uint16_t LISTING_ROWS_ON_SCREEN = 19;
inline constexpr std::uint16_t REPORT_ROWS_ON_SCREEN = 21;
inline constexpr std::uint16_t ROWS_ON_PAPER = 43;
// A page never holds more than 160 lines (a printed sheet of a report with tables
// holds as many lines as fit it).
inline constexpr int REPORT_PAGE_LINES = 160;
inline constexpr int COLUMN_POSITIONS = 13;
inline constexpr const char* PRINT_FONT_NAME = "TIMES NEW ROMAN";
inline constexpr int PRINT_FONT_POINTS = 10;

// The grid columns of a source: starts[1..13] (index 0 unused) the first character
// (1-based) of each column, zeros after the last; `count` columns are shown.
struct GridColumns {
  std::array<std::uint16_t, COLUMN_POSITIONS + 1> starts{};
  std::uint16_t count = 0;
};

// The eleven positions as starts[1..11] (12 and 13 stay 0); count is the index of the
// last non-zero position minus one.
GridColumns grid_columns(const ColumnPositions& positions);
// The columns a source is shown in: a listing's own; for a report one column with
// characters 1 to 79 of each line, or wide enough for its longest line (at most 130),
// so that no figure is cut on screen.
GridColumns source_columns(const ReportSource& source);

struct Box {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Box&) const = default;
};

// Where the window and its controls go on a screen, and the grid's cell sizes.
struct ViewerGeometry {
  Box window;
  Box grid;
  int default_row_height = 0;
  Box back_button;     // "INDIETRO"
  Box forward_button;  // "AVANTI"
  Box ok_button;
  Box print_button;               // "Stampa"
  double char_width = 0.0;        // pixels per report character
  double row_height = 0.0;        // pixels per grid row
  std::uint16_t height_trim = 0;  // pixels taken off the grid height on low screens
};

inline constexpr int BACK_BUTTON_WIDTH = 121;
inline constexpr int FORWARD_BUTTON_WIDTH = 113;
inline constexpr int OK_BUTTON_WIDTH = 120;
inline constexpr int PRINT_BUTTON_WIDTH = 110;
inline constexpr int BUTTON_HEIGHT = 41;

// The places of the window and its controls on a width x height screen.
ViewerGeometry viewer_geometry(int width, int height);

// Pages needed for `total` items at `rows` per page; an empty source still has one page.
std::uint16_t pages_for(std::uint16_t total, std::uint16_t rows);
// Items of a listing, lines of a report.
std::uint16_t source_items(const ReportSource& source);
// Pages of a source at `rows` per page; a report with tables by its page plan
// (report_paging.h).
std::uint16_t pages(const ReportSource& source, std::uint16_t rows);
// Rows per page on screen: 19 for a listing, 21 for a report.
std::uint16_t rows_on_screen(const ReportSource& source);

// Pixel widths of the grid columns at `char_width` pixels per character.
std::vector<int> listing_column_widths(const GridColumns& columns, double char_width);
// Height of a grid that gives `rows` row heights, less the trim of low screens.
int grid_height_for(int rows, const ViewerGeometry& geometry);

// Characters starts[column] .. starts[column + 1] - 1 of a page line (column 1-based);
// characters past the end of the line are blanks.
std::string column_text(std::string_view line, const GridColumns& columns, int column);

// One line of a page and the grid row it is shown in.
struct PageLine {
  int row = 0;
  std::string text;  // at most 130 characters
};

// Page `n` of a source at `rows` per page, in the order the lines are shown and
// printed: for a listing the two headings in rows 1 and 2, then the items from row 3
// on; for a report its lines from row 0 on (a report with tables the lines its page
// plan gives the page). Rows past the end are blank; a listing
// item that raises ArithmeticError shows the fault's message in its place.
std::vector<PageLine> page(const ReportSource& source, std::uint16_t rows, std::uint16_t n);

// Page arithmetic of the paging buttons, wrapping at both ends.
std::uint16_t next_page(std::uint16_t current, std::uint16_t count);
std::uint16_t previous_page(std::uint16_t current, std::uint16_t count);

// Points of the fixed-pitch face a report is printed in on `sheet`: so that its
// longest line fits the width.
int source_print_points(const ReportSource& source, const PrintedSheet& sheet);

// Rows of a printed sheet: 43, or for a report with tables as many as fill the sheet
// down to its footer.
std::uint16_t rows_on_paper(const ReportSource& source, const PrintedSheet& sheet);
// Sheets a source is printed on.
std::uint16_t printed_pages(const ReportSource& source, const PrintedSheet& sheet);

// Prints page `n` of a source (rows_on_paper rows per sheet) on the canvas, each line one line
// spacing below the one before, the first one spacing from the top. A report line is
// drawn whole from x = 0 in the fixed-pitch face at source_print_points, so that its
// figures line up as on screen. A listing line is drawn in "TIMES NEW ROMAN" 10 points
// in its grid columns, each from the x of its first character at width / 103 dots per
// character, so that the columns line up on paper as they do on screen.
void print_page(vcl::Canvas& canvas, const ReportSource& source, const PrintedSheet& sheet,
                std::uint16_t n);

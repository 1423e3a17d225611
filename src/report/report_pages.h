// The page model of the report viewer: which lines of the report buffer or of a
// listing make up each page, how a page line is cut into grid columns, the window
// geometry on a given screen, and where each line goes on a printed sheet.
// The viewer window (report_viewer) shows what this unit composes.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/canvas.h"
#include "report/printed_sheet.h"

// Row callback of a listing: the text of item `index` (1-based), laid out in the
// listing's column positions; a blank text beyond the item count.
using ListingRowCallback = void (*)(std::uint16_t index, std::string& text);
// Header callback of a listing: title and the two heading lines.
using ListingHeaderCallback = void (*)(std::string& title, std::string& first, std::string& second);

inline constexpr std::uint8_t VIEW_LISTING = 1;
inline constexpr std::uint8_t VIEW_REPORT = 2;
inline constexpr std::uint16_t LISTING_ROWS_ON_SCREEN = 19;
inline constexpr std::uint16_t REPORT_ROWS_ON_SCREEN = 21;
inline constexpr std::uint16_t ROWS_ON_PAPER = 43;
inline constexpr int COLUMN_POSITIONS = 13;
inline constexpr const char* PRINT_FONT_NAME = "TIMES NEW ROMAN";
inline constexpr int PRINT_FONT_POINTS = 10;

// Viewer state, kept between showings.
extern std::uint8_t view_source;     // VIEW_LISTING or VIEW_REPORT
extern std::uint16_t view_total;     // listing items or report lines to show
extern std::uint16_t rows_per_page;  // 19 listing / 21 report on screen, 43 on paper
extern std::uint16_t current_page;   // 1-based page shown
extern std::uint16_t page_count;
// Positions 1..13 (index 0 unused): first character (1-based) of each grid column.
extern std::array<std::uint16_t, COLUMN_POSITIONS + 1> column_starts;
extern std::uint16_t column_count;
extern double grid_char_width;          // pixels per report character
extern double grid_row_height;          // pixels per grid row
extern std::uint16_t grid_height_trim;  // pixels taken off the grid height on low screens
extern std::uint16_t print_y;           // printer y of the line printed last
extern PrintedSheet print_sheet;        // the sheet of the print job that runs
extern int print_points;                // points of the printed report lines' face
extern ListingRowCallback listing_row_callback;
extern ListingHeaderCallback listing_header_callback;

// Stores the eleven column positions into column_starts[1..11] (12 and 13 stay 0) and
// sets column_count to the index of the last non-zero position minus one.
void store_report_columns(const std::array<std::uint16_t, 11>& positions);

struct Box {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Box&) const = default;
};

// Where the window and its controls go on a screen.
struct ViewerGeometry {
  Box window;
  Box grid;
  int default_row_height = 0;
  Box back_button;     // "INDIETRO"
  Box forward_button;  // "AVANTI"
  Box ok_button;
  Box print_button;  // "Stampa"
};

inline constexpr int BACK_BUTTON_WIDTH = 121;
inline constexpr int FORWARD_BUTTON_WIDTH = 113;
inline constexpr int OK_BUTTON_WIDTH = 120;
inline constexpr int PRINT_BUTTON_WIDTH = 110;
inline constexpr int BUTTON_HEIGHT = 41;

// The state part of viewer_setup for a width x height screen: current_page 1,
// grid_char_width, grid_row_height, grid_height_trim and 19 rows per page. Returns
// the places of the window and its controls.
ViewerGeometry viewer_geometry(int width, int height);

// Pages needed for `total` items at `rows` per page; an empty source still has one page.
std::uint16_t pages_for(std::uint16_t total, std::uint16_t rows);
// The page count part of update_paging: 43 rows per page when printing, then
// page_count from view_total. True when the paging buttons are to be shown.
bool update_page_count(bool printing);

// Pixel widths of grid columns 0 .. column_count - 1 for the stored column positions.
std::vector<int> listing_column_widths();
// Height of a grid that gives `rows` row heights, less the trim of low screens.
int grid_height_for(int rows);

// Characters column_starts[column] .. column_starts[column + 1] - 1 of a page line
// (column 1-based); characters past the end of the line are blanks.
std::string column_text(std::string_view line, int column);

// Receives page line k (index into report_page_buffer) for grid row `row`.
using PageLineSink = std::function<void(int k, int row)>;

// Composes page `page` of the current source into report_page_buffer and hands every
// line to the sink: for a listing the two headings to rows 1 and 2, then the body rows
// to rows 3 on; for a report the lines to rows 0 on. A listing row whose callback
// raises ArithmeticError shows the fault's message in its place. Resets print_y.
void fill_page(std::uint16_t page, const PageLineSink& write_page_line);

// Page arithmetic of the paging buttons, wrapping at both ends.
void turn_page_forward();
void turn_page_back();

// Prepares printing the current source on `sheet`: stores the sheet and sizes the
// fixed-pitch face of a report's lines so that its longest line fits the width.
void prepare_print_sheet(const PrintedSheet& sheet);

// Prints one page line on the print sheet, its top at print_y advanced by one line
// spacing. A report line is drawn whole from x = 0 in the fixed-pitch face, so that
// its figures line up as on screen. A listing line is drawn in "TIMES NEW ROMAN" 10
// points in its grid columns, each from the x of its first character at width / 103
// dots per character, so that the columns line up on paper as they do on screen.
void print_report_line(vcl::Canvas& canvas, std::string_view text);

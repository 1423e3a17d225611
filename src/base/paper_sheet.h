// What every printed sheet shares, whatever is printed on it: the printable area it is
// laid out in, the distance between printed lines, and the footer that says what the
// sheet is.
#pragma once

#include <ctime>
#include <string>

#include "base/canvas.h"

// The area of a sheet that the program draws in, in printer dots, and the
// printer's resolution in dots per inch. Canvas coordinates on paper start at the
// area's top-left corner.
struct PrintedSheet {
  int width = 0;
  int height = 0;
  int dpi = 600;
};

inline constexpr int PRINT_FOOTER_POINTS = 8;
inline constexpr const char* PRINT_FOOTER_FONT = "TIMES NEW ROMAN";
// Characters across a sheet for the columns of a listing and the footer, as across
// the screen.
inline constexpr double PRINT_CHARS_ACROSS = 103.0;

// Distance between printed lines: 79 dots at 600 dots per inch (a 10-point line),
// the same length on every printer.
int print_line_spacing(const PrintedSheet& sheet);

// The day of `when` in the local time zone, "dd/mm/yyyy".
std::string print_date(std::time_t when);

// What the footer of every sheet of one job says besides the page number.
struct SheetFooter {
  std::string program;  // the program's name
  std::string caption;  // the caption of the window whose content is printed
  std::string date;     // the day of printing
};

// The two parts of the footer line of sheet `page` of `pages`: "PROGRAM - caption",
// the caption on one line and, when the canvas measures it wider than `room`, cut in
// its middle with "..." (its start and its end kept); and "date   pagina N di M".
std::string footer_left_text(const vcl::Canvas& canvas, const SheetFooter& footer, int room);
std::string footer_right_text(const SheetFooter& footer, int page, int pages);

// Draws the footer on the last line of the sheet, in "TIMES NEW ROMAN" 8 points: the
// right part against the right edge, the left part from x = 0, kept two characters
// (of 103 across the sheet) clear of it.
void print_sheet_footer(vcl::Canvas& canvas, const PrintedSheet& sheet, const SheetFooter& footer,
                        int page, int pages);

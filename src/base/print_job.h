// A print job as the code that prints sees it: a value made by the platform when it
// begins a job (on a PDF file, a system printer, or a PDF document in memory) and
// handed to the functions that print a report, a chart or a schematic. It carries the
// device (its canvas and the way to its next sheet), the sheet's geometry and
// resolution, what every footer says, and how the pages are numbered.
#pragma once

#include <functional>
#include <string>

#include "base/canvas.h"
#include "base/paper_sheet.h"

// How the footers number a part's sheets ("pagina N di M"): sheet p of a part of
// `pages` sheets is number offset + p of `total`, or of offset + pages when total is
// 0. By default each part is numbered on its own; a document of several parts can
// number its pages through them all by setting the pages before each part and the
// whole document's count.
struct PageNumbering {
  int offset = 0;
  int total = 0;
};

// Which way up a sheet is printed.
enum class SheetOrientation { portrait, landscape };

struct PrintJob {
  vcl::Canvas* canvas = nullptr;  // the device's canvas, drawing on the current sheet
  // Starts the device's next sheet; raises when it cannot.
  std::function<void()> next_sheet;
  // Turns the sheets the job starts from now on (the current one keeps its own) and
  // returns the area they have; nothing may be drawn before the next sheet starts.
  std::function<PrintedSheet(SheetOrientation)> turn_sheets;
  PrintedSheet sheet;   // the area drawn in, and the resolution
  std::string program;  // the footer's program name
  std::string date;     // the footer's day of printing
  PageNumbering numbering;
  int sheets_drawn = 0;  // sheets of the job drawn on so far
};

// Draws a part of `pages` sheets captioned `caption`: for each page, the next sheet of
// the device (the job's first sheet is already begun), `draw` of the page (1 to
// pages) on the canvas, and the sheet's footer. What `draw` or the device raises goes
// to the caller, who abandons the job.
void print_sheets(PrintJob& job, const std::string& caption, int pages,
                  const std::function<void(vcl::Canvas& canvas, int page)>& draw);

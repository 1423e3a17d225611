// The printer: one job at a time, page by page. The job goes to the system's
// default printer when there is one (headless only with --system-printer);
// otherwise (and always headless without that option) each job becomes one PDF
// file in the print folder: --print-dir, else "stampe" in the user's documents.
// Every sheet is laid out inside the printer's printable area, at least 10 mm from
// every edge of the paper.
#pragma once

#include <stdexcept>
#include <string>

#include "base/canvas.h"

namespace vcl {

class PrinterError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Starts a job; raises PrinterError when it cannot start.
void printer_begin_doc();
// Starts a new sheet of the current job.
void printer_new_page();
// Ends the job and sends it to the printer (or names the PDF file). A job that
// cannot be sent or written whole raises PrinterError and leaves nothing behind.
void printer_end_doc();
// Abandons the job after a failure part way: what was printed is discarded. Does
// nothing when no job runs.
void printer_abort();
bool printer_printing();
// Gathers the print jobs that follow into one PDF document in memory (A4 at 600 dots
// per inch, as a PDF job's) until printer_capture_end: a job's start begins a new sheet
// of it, a job's end keeps it open. Nothing goes to a file or a printer.
void printer_capture_begin();
// The document's bytes; the capture ends. Raises PrinterError when nothing was printed.
std::string printer_capture_end();
// Size of the area of the current job's sheets that the program draws in, in
// printer dots (origin at its top-left corner), and the printer's resolution in
// dots per inch.
int printer_page_width();
int printer_page_height();
int printer_resolution();
// The canvas of the current sheet (valid only while a job runs).
Canvas& printer_canvas();
// The file that the last PDF job wrote ("" for a system printer or a failed job).
const std::string& printer_last_file();
// After a job that became a PDF file: a message that names the file.
void printer_report_file();

}  // namespace vcl

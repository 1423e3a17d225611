// The printer: one job at a time, page by page. With a system default printer the
// job goes there; otherwise (and always when headless) each job becomes one PDF
// file in the print folder: --print-dir, else "stampe" in the user's documents.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/canvas.h"

namespace vcl {

class PrinterError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Starts a job; raises PrinterError when it cannot start.
void printer_begin_doc();
// Starts a new sheet of the current job.
void printer_new_page();
// Ends the job and sends it to the printer (or closes the PDF file).
void printer_end_doc();
// Abandons the job after a failure part way: what was printed is discarded as far
// as the device allows. Does nothing when no job runs.
void printer_abort();
bool printer_printing();
// Page size of the current job in printer dots (A4 at 600 dots per inch for PDF).
int printer_page_width();
int printer_page_height();
// The canvas of the current sheet (valid only while a job runs).
Canvas& printer_canvas();
// The file that the last PDF job wrote ("" for a system printer).
const std::string& printer_last_file();

}  // namespace vcl

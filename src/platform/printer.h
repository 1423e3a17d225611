// The printer: print jobs begun on a device, handed to what draws their pages, and
// ended. A job of the program goes to the system's default printer when there is one
// (headless only with --system-printer); otherwise (and always headless without that
// option) each job becomes one PDF file in the print folder: --print-dir, else "stampe"
// in the user's documents. A job can also become a PDF document in memory. Every sheet
// is laid out inside the printer's printable area, at least 10 mm from every edge of
// the paper. Nothing of a job outlives the call that runs it.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "base/print_job.h"

namespace vcl {

class PrinterError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What draws the pages of a job (print_report, print_chart, print_schema, ...).
using PrintPages = std::function<void(PrintJob& job)>;

// Prints one job of the program: begins it on the program's printer, gives it to
// `draw`, ends it and sends it to the printer or names its PDF file, and then shows a
// message that names the file. A job that cannot start raises PrinterError with
// nothing begun; one that fails part way (whatever `draw` or the device raises) is
// abandoned, leaving nothing behind, and the error raised again. The job's sheets are
// turned `first` until it turns them otherwise (PrintJob::turn_sheets).
void print(const PrintPages& draw, SheetOrientation first = SheetOrientation::portrait);

// Prints one job into a PDF document in memory (A4 at 600 dots per inch, as a PDF
// file's job) and returns the document's bytes; nothing goes to a file or a printer.
// Raises as print does.
std::string print_to_memory(const PrintPages& draw,
                            SheetOrientation first = SheetOrientation::portrait);

// Whether a print job is open now (between its start and its end or abandon).
bool printer_printing();

}  // namespace vcl

#include "report/printed_report.h"

void print_report(PrintJob& job, const ReportSource& source) {
  print_sheets(job, source_caption(source), printed_pages(source, job.sheet),
               [&](vcl::Canvas& canvas, int page) {
                 print_page(canvas, source, job.sheet, static_cast<std::uint16_t>(page));
               });
}

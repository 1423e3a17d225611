#include "base/print_job.h"

void print_sheets(PrintJob& job, const std::string& caption, int pages,
                  const std::function<void(vcl::Canvas& canvas, int page)>& draw) {
  const SheetFooter footer{job.program, caption, job.date};
  const int of = job.numbering.total > 0 ? job.numbering.total : job.numbering.offset + pages;
  for (int page = 1; page <= pages; ++page) {
    if (job.sheets_drawn > 0) job.next_sheet();
    ++job.sheets_drawn;
    draw(*job.canvas, page);
    print_sheet_footer(*job.canvas, job.sheet, footer, job.numbering.offset + page, of);
  }
}

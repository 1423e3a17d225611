#include "plot/printed_chart.h"

#include "plot/line_chart.h"
#include "plot/plot_context.h"

void print_chart(PrintJob& job, const ChartSpec& chart, const std::string& caption) {
  print_sheets(job, caption, 1, [&](vcl::Canvas& paper, int) {
    paper.set_pen_width(5);
    paper.set_pen_mode(vcl::PenMode::Copy);
    draw_chart(chart, printer_plot_context(&paper, job.sheet.width, job.sheet.height));
  });
}

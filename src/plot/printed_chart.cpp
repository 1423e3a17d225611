#include "plot/printed_chart.h"

#include "base/paper_sheet.h"
#include "plot/line_chart.h"
#include "plot/plot_context.h"

void print_chart(PrintJob& job, const ChartSpec& chart, const std::string& caption) {
  print_sheets(job, chart_footer_caption(chart, caption), 1, [&](vcl::Canvas& paper, int) {
    paper.set_pen_width(5);
    paper.set_pen_mode(vcl::PenMode::Copy);
    draw_chart(chart, printer_plot_context(&paper, job.sheet.width, job.sheet.height));
    if (chart.note.empty()) return;
    paper.set_font_name(PRINT_FOOTER_FONT);
    paper.set_font_size(PRINT_FOOTER_POINTS);
    paper.set_font_color(vcl::clBlack);
    paper.text_out(0, job.sheet.height - 2 * print_line_spacing(job.sheet), chart.note);
  });
}

std::string chart_footer_caption(const ChartSpec& chart, const std::string& caption) {
  if (chart.note.empty()) return caption;
  const std::size_t at = caption.find(chart.note);
  if (at == std::string::npos) return caption;
  std::string head = caption.substr(0, at);
  while (!head.empty() && head.back() == ' ') head.pop_back();
  return head + caption.substr(at + chart.note.size());
}

#include "ui/plot/chart_window.h"

#include <ctime>
#include <utility>

#include "platform/application.h"
#include "platform/printer.h"
#include "platform/window_rules.h"
#include "plot/line_chart.h"
#include "plot/plot_context.h"
#include "report/printed_sheet.h"

TForm8* Form8 = nullptr;

namespace {

constexpr int kButtonHeight = 35;
constexpr int kButtonsFromBottom = kButtonHeight + 28;

// The form's picture persists between shows; each chart starts on a clean sheet
// painted in the window's colour, and only the new drawing is kept for dump.
void clear_sheet(vcl::Form& form) {
  form.clear_canvas();
}

}  // namespace

TForm8::TForm8() : vcl::Form("TForm8") {
  set_caption("GRAFICO");
  set_client_size(640, 461);
  set_color(vcl::clWhite);
  set_font({"Times New Roman", 11, true, true, vcl::clBlack});

  Button1 = add<vcl::Button>("Button1");
  Button1->set_bounds(312, 432, 145, 25);
  Button1->set_font({"Times New Roman", 16, false, false, vcl::clBlue});
  Button1->set_caption("continua");
  Button1->on_click = [this] { termina(); };

  BitBtn2 = add<vcl::Button>("BitBtn2", vcl::ButtonKind::Bit);
  BitBtn2->set_bounds(464, 432, 81, 25);
  BitBtn2->set_font({"Times New Roman", 16, true, true, vcl::clBlack});
  BitBtn2->set_caption("STAMPA");
  BitBtn2->set_glyph(vcl::Glyph::Print);
  BitBtn2->on_click = [this] { stampagrafico(); };

  on_activate = [this] { inizia(); };
}

void TForm8::visualizza(ChartSpec chart) {
  set_chart(std::move(chart));
  show_modal();
}

void TForm8::set_chart(ChartSpec chart) {
  chart_ = std::move(chart);
  if (!chart_.caption.empty()) set_caption(chart_.caption);
}

void TForm8::inizia() {
  Button1->show();
  BitBtn2->show();
  canvas().set_font_name("TIMES NEW ROMAN");
  place_full_screen(*this);
  canvas().set_font_size(8);
  canvas().set_pen_width(2);
  // The chart and the buttons are laid out in the client area the window gets: the
  // whole screen when the window has no frame.
  const int w = client_width();
  const int h = client_height();
  const int b = w / 6;
  const int q = w / 5;
  Button1->set_bounds(2 * q + 1, h - kButtonsFromBottom, b, kButtonHeight);
  BitBtn2->set_bounds(q + 1, h - kButtonsFromBottom, b, kButtonHeight);

  clear_sheet(*this);
  draw_chart(chart_, screen_plot_context(&canvas(), w, h));
}

void TForm8::termina() {
  close();
}

void TForm8::stampagrafico() {
  vcl::printer_begin_doc();
  try {
    vcl::Canvas& paper = vcl::printer_canvas();
    paper.set_pen_width(5);
    paper.set_pen_mode(vcl::PenMode::Copy);
    const PrintedSheet sheet{vcl::printer_page_width(), vcl::printer_page_height(),
                             vcl::printer_resolution()};
    draw_chart(chart_, printer_plot_context(&paper, sheet.width, sheet.height));
    // The sheet says what it is, below the drawing (the chart gave the caption).
    print_sheet_footer(paper, sheet, {vcl::title(), caption(), print_date(std::time(nullptr))}, 1,
                       1);
    vcl::printer_end_doc();
  } catch (...) {
    vcl::printer_abort();
    throw;
  }
  vcl::printer_report_file();
}

#include "ui/plot/chart_window.h"

#include <utility>

#include "platform/application.h"
#include "platform/printer.h"
#include "platform/window_rules.h"
#include "plot/line_chart.h"
#include "plot/plot_context.h"
#include "plot/printed_chart.h"

namespace {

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

  const PrintButtons bar = add_print_buttons(
      *this, [this] { termina(); }, [this] { stampagrafico(); });
  Button1 = bar.proceed;
  BitBtn2 = bar.print;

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
  place_print_buttons({Button1, BitBtn2}, w, h);

  clear_sheet(*this);
  draw_chart(chart_, screen_plot_context(&canvas(), w, h));
}

void TForm8::termina() {
  close();
}

void TForm8::stampagrafico() {
  vcl::print([this](PrintJob& job) { print_chart(job, chart_, caption()); });
}

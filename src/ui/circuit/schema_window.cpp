#include "ui/circuit/schema_window.h"

#include <utility>

#include "circuit/printed_schema.h"
#include "circuit/schema_drawing.h"
#include "platform/application.h"
#include "platform/printer.h"
#include "platform/window_rules.h"
#include "ui/plot/print_buttons.h"

namespace {

// Room kept on screen below the drawing for the buttons, and around it.
constexpr int kScreenMargin = 5;
constexpr int kScreenBottom = 80;

}  // namespace

TSCHEMA::TSCHEMA() : vcl::Form("TSCHEMA") {
  set_caption("SCHEMA");
  set_client_size(640, 461);
  set_color(vcl::clWhite);
  set_font({"Times New Roman", 11, true, true, vcl::clBlack});

  const PrintButtons bar = add_print_buttons(
      *this, [this] { termina(); }, [this] { stampaschema(); });
  Button1 = bar.proceed;
  BitBtn2 = bar.print;

  BitBtn6 = add<vcl::Button>("BitBtn6", vcl::ButtonKind::Bit);
  BitBtn6->set_bounds(8, 432, 100, 25);
  BitBtn6->set_font({"Times New Roman", 16, true, false, vcl::clBlack});
  BitBtn6->set_caption("INDIETRO");
  BitBtn6->set_glyph(vcl::Glyph::Back);
  BitBtn6->on_click = [this] { indietro(); };

  BitBtn5 = add<vcl::Button>("BitBtn5", vcl::ButtonKind::Bit);
  BitBtn5->set_bounds(112, 432, 100, 25);
  BitBtn5->set_font({"Times New Roman", 16, true, false, vcl::clBlack});
  BitBtn5->set_caption("AVANTI");
  BitBtn5->set_glyph(vcl::Glyph::Forward);
  BitBtn5->on_click = [this] { avanti(); };

  on_activate = [this] { inizia(); };
}

void TSCHEMA::visualizza(Circuit circuit, CircuitResult result, const std::string& name) {
  imposta(std::move(circuit), std::move(result), name);
  show_modal();
}

void TSCHEMA::imposta(Circuit circuit, CircuitResult result, const std::string& name) {
  circuit_ = std::move(circuit);
  result_ = std::move(result);
  name_ = name;
  sheet_ = 0;
}

void TSCHEMA::inizia() {
  place_full_screen(*this);
  const int w = client_width();
  const int h = client_height();
  const int b = w / 6;
  const int q = w / 5;
  place_print_buttons({Button1, BitBtn2}, w, h);
  BitBtn6->set_bounds(3 * q + 1, h - PRINT_BAR_FROM_BOTTOM, b / 2 + b / 4, PRINT_BAR_HEIGHT);
  BitBtn5->set_bounds(3 * q + b, h - PRINT_BAR_FROM_BOTTOM, b / 2 + b / 4, PRINT_BAR_HEIGHT);
  const double per_point = schema_units_per_point(canvas());
  screen_ = schema_layout(circuit_, result_, (w - 2 * kScreenMargin) / per_point,
                          (h - kScreenBottom - kScreenMargin) / per_point);
  if (sheet_ >= screen_.sheets.size()) sheet_ = 0;
  draw_screen();
}

void TSCHEMA::draw_screen() {
  const bool several = screen_.sheets.size() > 1;
  BitBtn5->set_visible(several);
  BitBtn6->set_visible(several);
  std::string caption = schema_caption(name_);
  if (several)
    caption +=
        "  foglio " + std::to_string(sheet_ + 1) + " di " + std::to_string(screen_.sheets.size());
  set_caption(caption);
  clear_canvas();
  if (screen_.sheets.empty()) return;
  vcl::Canvas& c = canvas();
  draw_schema_sheet(c, screen_.sheets[sheet_], screen_.scale, schema_units_per_point(c),
                    kScreenMargin, kScreenMargin, 1, 3);
}

void TSCHEMA::avanti() {
  if (screen_.sheets.empty()) return;
  sheet_ = (sheet_ + 1) % screen_.sheets.size();
  draw_screen();
}

void TSCHEMA::indietro() {
  if (screen_.sheets.empty()) return;
  sheet_ = (sheet_ + screen_.sheets.size() - 1) % screen_.sheets.size();
  draw_screen();
}

void TSCHEMA::termina() {
  close();
}

void TSCHEMA::stampaschema() {
  vcl::print([this](PrintJob& job) { print_schema(job, circuit_, result_, name_); },
             schema_orientation(circuit_, result_));
}

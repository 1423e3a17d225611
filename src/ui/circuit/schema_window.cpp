#include "ui/circuit/schema_window.h"

#include <ctime>
#include <utility>

#include "circuit/circuit_report.h"
#include "circuit/schema_drawing.h"
#include "platform/application.h"
#include "platform/printer.h"
#include "platform/window_rules.h"
#include "report/printed_sheet.h"

TSCHEMA* SCHEMA = nullptr;

namespace {

constexpr int kButtonHeight = 35;
constexpr int kButtonsFromBottom = kButtonHeight + 28;
// Room kept on screen below the drawing for the buttons, and around it.
constexpr int kScreenMargin = 5;
constexpr int kScreenBottom = 80;

}  // namespace

TSCHEMA::TSCHEMA() : vcl::Form("TSCHEMA") {
  set_caption("SCHEMA");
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
  BitBtn2->on_click = [this] { stampaschema(); };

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
  Button1->set_bounds(2 * q + 1, h - kButtonsFromBottom, b, kButtonHeight);
  BitBtn2->set_bounds(q + 1, h - kButtonsFromBottom, b, kButtonHeight);
  BitBtn6->set_bounds(3 * q + 1, h - kButtonsFromBottom, b / 2 + b / 4, kButtonHeight);
  BitBtn5->set_bounds(3 * q + b, h - kButtonsFromBottom, b / 2 + b / 4, kButtonHeight);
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
  std::string caption = "SCHEMA CIRCUITO - " + shown_file_name(name_, 60);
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
  vcl::printer_begin_doc();
  try {
    vcl::Canvas& paper = vcl::printer_canvas();
    const PrintedSheet sheet{vcl::printer_page_width(), vcl::printer_page_height(),
                             vcl::printer_resolution()};
    const double per_point = schema_units_per_point(paper);
    // The drawing keeps two lines clear above the footer.
    const int room = sheet.height - 3 * print_line_spacing(sheet);
    const SchemaLayout paper_layout =
        schema_layout(circuit_, result_, sheet.width / per_point, room / per_point);
    const std::string date = print_date(std::time(nullptr));
    const std::string caption = "SCHEMA CIRCUITO - " + shown_file_name(name_, 60);
    const int pages = static_cast<int>(paper_layout.sheets.size());
    const int thin = std::max(1, sheet.dpi / 200), thick = std::max(2, sheet.dpi / 75);
    for (int p = 0; p < pages; ++p) {
      if (p > 0) vcl::printer_new_page();
      draw_schema_sheet(paper, paper_layout.sheets[static_cast<std::size_t>(p)], paper_layout.scale,
                        per_point, 0, 0, thin, thick);
      print_sheet_footer(paper, sheet, {vcl::title(), caption, date}, p + 1, pages);
    }
    vcl::printer_end_doc();
  } catch (...) {
    vcl::printer_abort();
    throw;
  }
  vcl::printer_report_file();
}

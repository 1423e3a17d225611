#include "ui/report/report_viewer.h"

#include <utility>

#include "platform/application.h"
#include "platform/printer.h"
#include "platform/window_rules.h"
#include "report/printed_report.h"

Tform7::Tform7() : vcl::Form("Tform7") {
  set_color(vcl::clWhite);
  set_font({"Times New Roman", 13, true, false, vcl::clGray});
  set_bounds(0, 0, 640, 480);

  StringGrid1 = add<vcl::StringGrid>("StringGrid1");
  StringGrid1->set_font({"Times New Roman", 15, true, false, vcl::clBlack});
  StringGrid1->set_bounds(2, 2, 635, 352);

  BitBtn6 = add<vcl::Button>("BitBtn6", vcl::ButtonKind::Bit);
  BitBtn6->set_caption("INDIETRO");
  BitBtn6->set_glyph(vcl::Glyph::Back);
  BitBtn6->set_font(font());
  BitBtn6->set_bounds(1, 409, BACK_BUTTON_WIDTH, BUTTON_HEIGHT);
  BitBtn6->on_click = [this] { indietro(); };

  BitBtn5 = add<vcl::Button>("BitBtn5", vcl::ButtonKind::Bit);
  BitBtn5->set_caption("AVANTI");
  BitBtn5->set_glyph(vcl::Glyph::Forward);
  BitBtn5->set_font(font());
  BitBtn5->set_bounds(122, 409, FORWARD_BUTTON_WIDTH, BUTTON_HEIGHT);
  BitBtn5->on_click = [this] { avanti(); };

  BitBtn4 = add<vcl::Button>("BitBtn4", vcl::ButtonKind::Ok);
  BitBtn4->set_hint("continua l'esecuzione del programma");
  BitBtn4->set_font({"Times New Roman", 17, true, false, vcl::clBlack});
  BitBtn4->set_bounds(265, 409, OK_BUTTON_WIDTH, BUTTON_HEIGHT);
  BitBtn4->on_click = [this] { continua(); };

  BitBtn1 = add<vcl::Button>("BitBtn1", vcl::ButtonKind::Bit);
  BitBtn1->set_caption("Stampa");
  BitBtn1->set_hint("stampa la pagina video");
  BitBtn1->set_glyph(vcl::Glyph::Print);
  BitBtn1->set_font({"Times New Roman", 17, true, false, vcl::clRed});
  BitBtn1->set_bounds(518, 409, PRINT_BUTTON_WIDTH, BUTTON_HEIGHT);
  BitBtn1->on_click = [this] { onstampa(); };

  on_key_down = [this](const vcl::KeyStroke& key) { return tasto(key); };
  StringGrid1->on_wheel_down = [this] { rotella_giu(); };
  StringGrid1->on_wheel_up = [this] { rotella_su(); };
}

// The window with its frame takes the screen's work area; the grid and the buttons
// are laid out in the client area it gets (the whole screen when it has no frame).
void Tform7::viewer_setup() {
  place_full_screen(*this);
  geometry_ = viewer_geometry(client_width(), client_height());
  const ViewerGeometry& g = geometry_;
  const auto place = [](vcl::Control* control, const Box& box) {
    control->set_bounds(box.left, box.top, box.width, box.height);
  };
  place(BitBtn4, g.ok_button);
  place(BitBtn1, g.print_button);
  place(BitBtn6, g.back_button);
  place(BitBtn5, g.forward_button);
  BitBtn4->show();
  BitBtn1->show();
  StringGrid1->set_fixed_pitch(true);
  place(StringGrid1, g.grid);
  StringGrid1->set_default_row_height(g.default_row_height);
}

void Tform7::update_paging() {
  pages_ = pages(source_, rows_);
  StringGrid1->set_row_count(rows_);
  const bool paging = pages_ > 1;
  BitBtn6->set_visible(paging);
  BitBtn5->set_visible(paging);
}

void Tform7::set_column_widths() {
  int total = 0;
  const std::vector<int> widths = listing_column_widths(columns_, geometry_.char_width);
  for (std::size_t i = 0; i < widths.size(); ++i) {
    StringGrid1->set_col_width(static_cast<int>(i), widths[i]);
    total += widths[i];
  }
  StringGrid1->set_width(total);
}

void Tform7::clear_grid() {
  for (int row = 0; row < StringGrid1->row_count(); ++row)
    for (int col = 0; col < StringGrid1->col_count(); ++col) StringGrid1->set_cell(col, row, "");
}

void Tform7::show(ReportSource source) {
  prepare(std::move(source));
  show_modal();
}

void Tform7::prepare(ReportSource source) {
  source_ = std::move(source);
  columns_ = source_columns(source_);
  rows_ = rows_on_screen(source_);
  page_ = 1;
  set_caption(source_caption(source_));
  if (std::holds_alternative<Listing>(source_)) {
    StringGrid1->set_col_count(columns_.count);
    viewer_setup();
    update_paging();
    set_column_widths();
    StringGrid1->set_row_count(rows_ + 3);
    StringGrid1->set_height(grid_height_for(StringGrid1->row_count() + 1, geometry_));
  } else {
    viewer_setup();
    update_paging();
    StringGrid1->set_default_col_width(geometry_.window.width - 20);
    StringGrid1->set_default_row_height(static_cast<int>(geometry_.row_height));
    StringGrid1->set_height(grid_height_for(StringGrid1->row_count() + 2, geometry_));
    StringGrid1->set_col_count(1);
  }
  clear_grid();
  fill_page();
}

void Tform7::fill_page() {
  for (const PageLine& line : page(source_, rows_, page_))
    for (int i = 1; i <= columns_.count; ++i)
      StringGrid1->set_cell(i - 1, line.row, column_text(line.text, columns_, i));
}

void Tform7::avanti() {
  page_ = next_page(page_, pages_);
  fill_page();
}

void Tform7::indietro() {
  page_ = previous_page(page_, pages_);
  fill_page();
}

void Tform7::inizio() {
  page_ = 1;
  fill_page();
}

void Tform7::fine() {
  page_ = pages_;
  fill_page();
}

bool Tform7::tasto(const vcl::KeyStroke& key) {
  if (key.ctrl || key.alt || key.shift) return false;
  switch (key.key) {
    case vcl::KeyName::page_down:
      avanti();
      return true;
    case vcl::KeyName::page_up:
      indietro();
      return true;
    case vcl::KeyName::home:
      inizio();
      return true;
    case vcl::KeyName::end:
      fine();
      return true;
    default:
      return false;
  }
}

void Tform7::rotella_giu() {
  if (page_ < pages_) avanti();
}

void Tform7::rotella_su() {
  if (page_ > 1) indietro();
}

void Tform7::continua() {
  close();
}

// Prints every page of the source shown on sheets of rows_on_paper rows, each with its
// footer; the screen keeps its page, its grid and its buttons as they are.
void Tform7::onstampa() {
  vcl::print([this](PrintJob& job) { print_report(job, source_); });
}

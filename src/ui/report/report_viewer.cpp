#include "ui/report/report_viewer.h"

#include <algorithm>

#include <array>
#include <ctime>
#include <utility>

#include "platform/application.h"
#include "platform/printer.h"
#include "platform/window_rules.h"
#include "plot/output_device.h"
#include "report/report_buffer.h"

Tform7* form7 = nullptr;

void set_report_columns(std::uint16_t p1, std::uint16_t p2, std::uint16_t p3, std::uint16_t p4,
                        std::uint16_t p5, std::uint16_t p6, std::uint16_t p7, std::uint16_t p8,
                        std::uint16_t p9, std::uint16_t p10, std::uint16_t p11) {
  store_report_columns({p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11});
  if (form7 != nullptr) form7->StringGrid1->set_col_count(column_count);
}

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
  const int width = client_width();
  const int height = client_height();
  const ViewerGeometry g = viewer_geometry(width, height);
  display_width = static_cast<std::uint16_t>(width);
  display_height = static_cast<std::uint16_t>(height);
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
  const bool paging = update_page_count(output_device == 1);
  // While a job prints, the screen keeps its grid and buttons as they are.
  if (output_device == 1) return;
  StringGrid1->set_row_count(rows_per_page);
  BitBtn6->set_visible(paging);
  BitBtn5->set_visible(paging);
}

void Tform7::set_column_widths() {
  int total = 0;
  const std::vector<int> widths = listing_column_widths();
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

void Tform7::prospetto(std::uint16_t count, ListingRowCallback row, ListingHeaderCallback header) {
  tables_.clear();
  screen_plan_.clear();
  viewer_setup();
  view_total = count;
  update_paging();
  current_page = 1;
  view_source = VIEW_LISTING;
  set_column_widths();
  listing_row_callback = row;
  listing_header_callback = header;
  StringGrid1->set_row_count(rows_per_page + 3);
  StringGrid1->set_height(grid_height_for(StringGrid1->row_count() + 1));
  clear_grid();
  fill_page();
  show_modal();
}

void Tform7::prospetto2(std::vector<ReportTable> tables) {
  prepare_report(std::move(tables));
  show_modal();
}

void Tform7::stampa_relazione(std::vector<ReportTable> tables) {
  prepare_report(std::move(tables));
  onstampa();
}

void Tform7::prepare_report(std::vector<ReportTable> tables) {
  view_total = report_line_count;
  view_source = VIEW_REPORT;
  viewer_setup();
  rows_per_page = static_cast<std::uint16_t>(rows_per_page + 2);
  update_paging();
  tables_ = std::move(tables);
  screen_plan_.clear();
  if (!tables_.empty()) {
    screen_plan_ = report_page_plan(view_total, rows_per_page, tables_);
    page_count = static_cast<std::uint16_t>(screen_plan_.size());
    BitBtn6->set_visible(page_count > 1);
    BitBtn5->set_visible(page_count > 1);
  }
  StringGrid1->set_default_col_width(display_width - 20);
  StringGrid1->set_default_row_height(static_cast<int>(grid_row_height));
  StringGrid1->set_height(grid_height_for(StringGrid1->row_count() + 2));
  StringGrid1->set_col_count(1);
  // One column with characters 1 to 79 of each line; a report that holds a longer
  // line (the static-regain line of a duct design report has 81 characters) gets a
  // column wide enough for it, so no figure is cut on screen.
  std::size_t longest = 0;
  for (int i = 1; i <= view_total && i <= REPORT_MAX_LINES; ++i)
    longest = std::max(longest, report_buffer[i].size());
  const auto end = static_cast<std::uint16_t>(std::clamp<std::size_t>(longest + 1, 80, 131));
  set_report_columns(1, end, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  current_page = 1;
  clear_grid();
  fill_page();
}

void Tform7::fill_page() {
  fill_page(current_page);
}

const PagePlan& Tform7::plan() const {
  return output_device == 1 ? print_plan_ : screen_plan_;
}

void Tform7::fill_page(std::uint16_t page) {
  const auto sink = [this](int k, int row) { write_page_line(k, row); };
  if (view_source == VIEW_REPORT && !plan().empty() && page >= 1 && page <= plan().size())
    fill_planned_page(plan()[page - 1], rows_per_page, sink);
  else
    ::fill_page(page, sink);
}

void Tform7::write_page_line(int k, int row) {
  if (output_device == 1) {
    print_report_line(report_page_buffer[k]);
    return;
  }
  for (int i = 1; i <= column_count; ++i)
    StringGrid1->set_cell(i - 1, row, column_text(report_page_buffer[k], i));
}

void Tform7::print_report_line(const std::string& text) {
  ::print_report_line(vcl::printer_canvas(), text);
}

void Tform7::avanti() {
  turn_page_forward();
  fill_page();
}

void Tform7::indietro() {
  turn_page_back();
  fill_page();
}

void Tform7::inizio() {
  current_page = 1;
  fill_page();
}

void Tform7::fine() {
  current_page = page_count;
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
  if (current_page < page_count) avanti();
}

void Tform7::rotella_su() {
  if (current_page > 1) indietro();
}

void Tform7::continua() {
  close();
}

namespace {

// Holds the screen view for the length of a print job. When the job ends, normally
// or by an error, the job is abandoned if still open, output goes back to the screen
// and the view is as it was: rows per page, page count, page shown and its lines.
class PrintJobScope {
 public:
  PrintJobScope()
      : rows_(rows_per_page), pages_(page_count), page_(current_page), lines_(report_page_buffer) {}
  ~PrintJobScope() {
    try {
      if (vcl::printer_printing()) vcl::printer_abort();
    } catch (...) {
      // The job is gone either way; the screen view is restored below.
    }
    output_device = 0;
    rows_per_page = rows_;
    page_count = pages_;
    current_page = page_;
    std::swap(report_page_buffer, lines_);
  }
  PrintJobScope(const PrintJobScope&) = delete;
  PrintJobScope& operator=(const PrintJobScope&) = delete;

 private:
  std::uint16_t rows_, pages_, page_;
  std::array<std::string, REPORT_PAGE_LINES + 1> lines_;
};

}  // namespace

void Tform7::onstampa() {
  {
    PrintJobScope scope;
    // A job that cannot start raises PrinterError here, before anything has changed.
    vcl::printer_begin_doc();
    output_device = 1;
    update_paging();
    prepare_print_sheet(
        {vcl::printer_page_width(), vcl::printer_page_height(), vcl::printer_resolution()});
    print_plan_.clear();
    if (view_source == VIEW_REPORT && !tables_.empty()) {
      // A report with tables fills each sheet down to its footer.
      rows_per_page = static_cast<std::uint16_t>(report_rows_on_sheet(print_sheet));
      print_plan_ = report_page_plan(view_total, rows_per_page, tables_);
      page_count = static_cast<std::uint16_t>(print_plan_.size());
    }
    const std::string date = print_date(std::time(nullptr));
    const std::uint16_t sheets = page_count;
    for (std::uint16_t p = 1; p <= sheets; ++p) {
      fill_page(p);
      // Every sheet says what it is: a listing's header sets the caption as it fills.
      print_sheet_footer(vcl::printer_canvas(), print_sheet, {vcl::title(), caption(), date}, p,
                         sheets);
      if (p < sheets) vcl::printer_new_page();
    }
    vcl::printer_end_doc();
  }
  vcl::printer_report_file();
}

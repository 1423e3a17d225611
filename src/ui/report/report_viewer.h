// The report viewer: the full-screen paged grid window that shows the report
// buffer or an archive listing, and prints it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/controls.h"
#include "platform/form.h"
#include "report/report_pages.h"
#include "report/report_paging.h"

// Character positions (1-based) at which the grid columns start; zeros after the last.
void set_report_columns(std::uint16_t p1, std::uint16_t p2, std::uint16_t p3, std::uint16_t p4,
                        std::uint16_t p5, std::uint16_t p6, std::uint16_t p7, std::uint16_t p8,
                        std::uint16_t p9, std::uint16_t p10, std::uint16_t p11);

class Tform7 : public vcl::Form {
 public:
  Tform7();
  // Shows a listing of `count` items page by page; returns when the user leaves.
  void prospetto(std::uint16_t count, ListingRowCallback row, ListingHeaderCallback header);
  // Shows the report buffer page by page; returns when the user leaves. A report with
  // tables is paged so that a continued table shows its headings at the top of the
  // page, and printed on sheets filled down to the footer (report_paging.h).
  void prospetto2(std::vector<ReportTable> tables = {});
  // Prints the report buffer as "Stampa" does after prospetto2, without showing it.
  void stampa_relazione(std::vector<ReportTable> tables = {});

  // Places the window and its controls on the screen; shows page 1 from then on.
  void viewer_setup();
  // Rows per page (43 while printing), page count, and on screen the grid's rows and
  // the paging buttons.
  void update_paging();
  // Fills the grid with the current page.
  void fill_page();
  // Fills page `page` on the current output (grid, or printer sheet while printing).
  void fill_page(std::uint16_t page);
  // Page line k to grid row `row`, cut into the grid columns; or to the printer.
  void write_page_line(int k, int row);
  void print_report_line(const std::string& text);

  // Button handlers.
  void avanti();
  void indietro();
  void continua();
  void onstampa();
  // The first and the last page (Home and End).
  void inizio();
  void fine();
  // PageDown and PageUp turn the pages as "AVANTI" and "INDIETRO" do, Home and End go
  // to the first and the last page; true for those keys.
  bool tasto(const vcl::KeyStroke& key);
  // A notch of the mouse wheel over the grid: the next or the previous page, up to the
  // last or the first (the wheel does not go round to the other end).
  void rotella_giu();
  void rotella_su();

  vcl::StringGrid* StringGrid1;
  vcl::Button* BitBtn6;  // "INDIETRO"
  vcl::Button* BitBtn5;  // "AVANTI"
  vcl::Button* BitBtn4;  // OK
  vcl::Button* BitBtn1;  // "Stampa"

 private:
  // The pages of a report with tables, on screen and on the sheets of the print job
  // that runs; empty for any other report or listing.
  const PagePlan& plan() const;
  // The state of prospetto2 before the window is shown.
  void prepare_report(std::vector<ReportTable> tables);
  void set_column_widths();
  void clear_grid();

  std::vector<ReportTable> tables_;
  PagePlan screen_plan_;
  PagePlan print_plan_;
};

extern Tform7* form7;

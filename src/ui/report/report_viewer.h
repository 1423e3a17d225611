// The report viewer: the full-screen paged grid window that shows a report or an
// archive listing, and prints it. It holds the source it shows, the page shown and its
// geometry; a showing starts from the source it is given and nothing else.
#pragma once

#include <cstdint>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/string_grid.h"
#include "report/report_pages.h"

class Tform7 : public vcl::Form {
 public:
  Tform7();
  // Shows a report or a listing page by page from its first page, with the source's
  // caption; returns when the user leaves.
  void show(ReportSource source);
  using vcl::Form::show;

  const ReportSource& source() const { return source_; }
  std::uint16_t current_page() const { return page_; }
  std::uint16_t page_count() const { return pages_; }
  std::uint16_t rows_per_page() const { return rows_; }

  // Fills the grid with the current page.
  void fill_page();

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
  // Takes the source and lays out its first page, as a showing starts.
  void prepare(ReportSource source);
  // Places the window and its controls on the screen.
  void viewer_setup();
  // Page count, the grid's rows and the paging buttons.
  void update_paging();
  void set_column_widths();
  void clear_grid();

  ReportSource source_;
  ViewerGeometry geometry_;
  GridColumns columns_;
  std::uint16_t rows_ = LISTING_ROWS_ON_SCREEN;
  std::uint16_t page_ = 1;
  std::uint16_t pages_ = 1;
};

// The air duct calculator window: inputs, series and criterion switches, the duct
// list, the verification report, the design search and the duct listing.
#pragma once

#include "air/air_properties.h"
#include "air/duct_archive.h"
#include "air/duct_case.h"
#include "air/duct_search.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/lazy_form.h"

class Tform7;
class TForm8;

class TTITUNO : public vcl::Form {
 public:
  TTITUNO();

  vcl::Label* Label1;
  vcl::Edit* Edit1;
  vcl::Label* Label3;
  vcl::Edit* Edit3;
  vcl::Label* Label2;
  vcl::Edit* Edit2;
  vcl::Label* Label4;
  vcl::Edit* Edit4;
  vcl::Label* Label5;
  vcl::Edit* Edit5;
  vcl::Label* Label6;
  vcl::Edit* Edit6;
  vcl::Label* Label8;
  vcl::Edit* Edit7;
  vcl::Label* Label9;
  vcl::Edit* Edit8;
  vcl::Label* Label7;
  vcl::ListBox* ListBox1;
  vcl::RadioGroup* RadioGroup2;
  vcl::RadioGroup* RadioGroup1;
  vcl::Button* BitBtn1;
  vcl::Button* SpeedButton2;
  vcl::Button* BitBtn4;
  vcl::Button* SpeedButton1;
  vcl::Button* BitBtn2;
  vcl::ListBox* ListBox2;

  // Handlers. Four are named for what they do with ducts; the program's design names
  // them as the water window's, given after each.
  void aggiusta();
  void inizia();
  void choose_listed_duct();  // aggiornatubi: ListBox1 click
  void scegliserie();
  void varia_progetto();
  void calcola();
  void search_ducts();     // progettotubi: "progetto"
  void open_found_duct();  // scelgotubo: ListBox2 click
  void GRAFICO();
  void uscita();

  // The duct archive the window computes with and lists; it must outlive the window.
  // Until given, an empty one.
  void set_duct_archive(const DuctArchive& archive) { archive_ = &archive; }
  const DuctArchive& archive() const { return *archive_; }
  // The report viewer and the chart window the window opens; they must outlive the
  // window and be given before it is shown.
  void set_windows(vcl::LazyForm<Tform7>& viewer, vcl::LazyForm<TForm8>& chart) {
    viewer_ = &viewer;
    chart_ = &chart;
  }

  // Reads the fields into the air and the case; false, with the message shown and
  // nothing read, for a temperature not above absolute zero.
  bool read_duct_inputs();
  // Fills ListBox1 with the labels of the current series and highlights the selected
  // duct; when the series does not hold it, its first duct becomes the selected one.
  void fill_duct_list();
  // Highlights the selected duct in ListBox1 (none for 0), running no handler.
  void show_selected_duct();
  // Computes the selected duct and shows its report in the report viewer; nothing
  // when no duct is selected.
  void duct_report();
  // Shows the listing of the duct archive in the report viewer (VEDOTUBAZIONI:
  // "TUBAZIONI").
  void duct_listing();

 private:
  const DuctArchive* archive_;
  // What the window computes with and shows: the air, the case (inputs, choices, the
  // duct chosen) and the results of the last design search.
  AirState air_;
  DuctCase case_;
  FoundDucts found_;
  vcl::LazyForm<Tform7>* viewer_ = nullptr;
  vcl::LazyForm<TForm8>* chart_ = nullptr;
};

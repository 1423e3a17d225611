// The circuit window: a circuit's settings as fields and its sections as a grid the
// user types into; opening, saving, computing the report, the pressure profile chart.
// The window reads its fields into a CircuitSheet, and the circuit code does the rest
// (circuit_sheet.h, circuit_sizing.h, circuit_report.h, circuit_profile.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "circuit/catalogue.h"
#include "circuit/circuit_sheet.h"
#include "circuit/circuit_sizing.h"
#include "circuit/section_numbers.h"
#include "platform/controls.h"
#include "platform/form.h"

class TCIRCUITO : public vcl::Form {
 public:
  TCIRCUITO();

  vcl::RadioGroup* RadioGroup1;  // fluid: acqua, aria
  vcl::Label* Label1;
  vcl::Edit* Edit1;  // temperature
  vcl::Label* Label2;
  vcl::Edit* Edit2;  // altitude (air)
  vcl::Label* Label3;
  vcl::Edit* Edit3;  // roughness
  vcl::Label* Label4;
  vcl::Edit* Edit4;  // largest loss per metre
  vcl::Label* Label5;
  vcl::Edit* Edit5;  // largest velocity
  vcl::Label* Label6;
  vcl::Edit* Edit6;  // margin
  vcl::Label* Label7;
  vcl::Edit* Edit7;  // largest side B (air)
  vcl::Label* Label8;
  vcl::Edit* Edit8;  // largest ratio of the sides (air)
  vcl::Label* Label9;
  vcl::ListBox* ListBox1;        // the water series
  vcl::RadioGroup* RadioGroup2;  // the ducts: circolari, rettangolari (air)
  vcl::Label* Label10;
  vcl::StringGrid* StringGrid1;  // the sections
  vcl::Button* BitBtn1;          // "aggiungi tratto"
  vcl::Button* BitBtn2;          // "elimina tratto"
  vcl::Button* BitBtn3;          // "nuovo"
  vcl::Button* BitBtn4;          // "apri"
  vcl::Button* BitBtn5;          // "salva"
  vcl::Button* BitBtn6;          // "salva con nome"
  vcl::Button* SpeedButton1;     // "calcola"
  vcl::Button* SpeedButton2;     // "GRAFICO"
  vcl::Button* BitBtn7;          // "&FINE"
  vcl::Button* BitBtn8;          // "esporta"
  vcl::Button* BitBtn9;          // "copia"
  vcl::Button* SpeedButton3;     // "SCHEMA"

  // Shows the window modally, on the circuit used last in this session (the example
  // the first time); returns when it closes. The fittings table is read first: when it
  // cannot be, a message says why and the window is not shown.
  void visualizza();

  // Handlers.
  void aggiusta();
  void inizia();
  void varia_fluido();
  void aggiornaserie();
  void aggiungi_tratto();
  void elimina_tratto();
  void cell_typed();
  void nuovo();
  void apri();
  bool salva();
  bool salva_con_nome();
  void calcola();
  void GRAFICO();
  // "SCHEMA": the circuit computed, drawn as a tree in the schematic window.
  void SCHEMA();
  // "esporta": the sections' table computed, as `--csv` writes it, to a file chosen in
  // the file dialog (never the circuit's own file nor one the program reads).
  void esporta();
  // "copia": the sections' table computed, tab-separated, on the clipboard.
  void copia();
  void uscita();
  // Asked before the window closes: the unsaved changes saved, dropped or kept.
  bool chiudi();

  // The circuit as the fields and the grid hold it now.
  CircuitSheet current_sheet() const;
  // Shows the circuit of the file, as "apri" does once the file is chosen (without
  // asking about the changes shown); false, with the reader's message shown and the
  // window as it was, when the file cannot be read.
  bool load_file(const std::string& path);

 private:
  struct Computed {
    Circuit circuit;
    CircuitResult result;
  };
  void show_sheet(const CircuitSheet& sheet);
  void show_rows(const std::vector<SheetRow>& rows);
  void show_fluid_controls();
  void lay_out_grid();
  void show_caption();
  // The circuit read and sized; nothing, with the fault shown and its place given the
  // cursor, when it cannot be.
  std::optional<Computed> compute();
  void show_fault(const SheetRead& read, const CircuitSheet& sheet);
  vcl::Control* setting_control(SettingKey key);
  // Whether the circuit can be written as a file that opens again; a message says why
  // not (too many sections, too large).
  bool savable();
  bool write_file(const std::string& path);
  // Whether the window may leave the circuit it shows: no unsaved changes, or the
  // user saved them or dropped them.
  bool may_leave();
  // Shows the sheet (let go once shown: the fields and the grid hold its texts).
  void load(CircuitSheet sheet, const std::string& file, const std::string& name);
  std::string roughness_of_series(int code) const;

  Catalogue catalogue_;
  std::string file_;        // the circuit's file; empty when it has none yet
  std::string name_;        // how the caption and the report name the circuit
  CircuitSheet saved_;      // the texts as last opened or saved
  SectionNumbers numbers_;  // the section numbers of the grid's rows, counted
  bool showing_ = false;    // the window fills its controls: handlers change nothing else
};

extern TCIRCUITO* CIRCUITO;

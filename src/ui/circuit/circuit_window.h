// The circuit window: a circuit's settings as fields and its sections as a grid the
// user types into; opening, saving, computing the report, the pressure profile chart.
// The window reads its fields into a CircuitSheet, and the circuit code does the rest
// (circuit_sheet.h, circuit_sizing.h, circuit_report.h, circuit_profile.h).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "circuit/catalogue.h"
#include "circuit/circuit_sheet.h"
#include "circuit/circuit_sizing.h"
#include "circuit/section_numbers.h"
#include "circuit/sheet_history.h"
#include "platform/combo_box.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/lazy_form.h"
#include "platform/string_grid.h"
#include "ui/circuit/circuit_document.h"
#include "ui/circuit/grid_sheet.h"
#include "water/pipe_archive.h"

class Tform7;
class TForm8;
class TSCHEMA;
class TPEZZI;
class TVALVOLE;
class TSANITARI;

class TCIRCUITO : public vcl::Form {
 public:
  TCIRCUITO();

  // The pipe and series archives the catalogue is made from; they must outlive the
  // window. Until given, the window has an empty one.
  void set_pipe_archive(const PipeArchive& archive) { pipe_archive_ = &archive; }
  // The duct archive the circuits are sized from; it outlives the window. Until it is
  // given, an empty one.
  void set_duct_archive(const DuctArchive& ducts) { ducts_ = &ducts; }
  // The windows the circuit window opens: the report viewer, the chart window, the
  // schematic, the fittings, valve and fixtures pickers. They must outlive the window and be given
  // before it is shown.
  struct Opens {
    vcl::LazyForm<Tform7>* viewer = nullptr;
    vcl::LazyForm<TForm8>* chart = nullptr;
    vcl::LazyForm<TSCHEMA>* schema = nullptr;
    vcl::LazyForm<TPEZZI>* fittings = nullptr;
    vcl::LazyForm<TVALVOLE>* valves = nullptr;
    vcl::LazyForm<TSANITARI>* fixtures = nullptr;
  };
  void set_windows(const Opens& opens) { opens_ = opens; }

  vcl::RadioGroup* RadioGroup1;  // fluid: acqua, aria
  vcl::Label* Label9;
  vcl::ListBox* ListBox1;        // the water series
  vcl::RadioGroup* RadioGroup2;  // the ducts: circolari, rettangolari (air)
  vcl::Label* Label12;
  vcl::ComboBox* ComboBox2;  // the antifreeze: nessuno, etilenico, propilenico (water)
  vcl::Label* Label11;
  vcl::ComboBox* ComboBox1;  // the fixtures' simultaneity: residenziale ... nessuna (water)
  // The other settings are typed in fields made from the table of settings
  // (circuit_settings.h), named and placed as its rows say: setting_edit.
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
  vcl::Button* BitBtn8;          // "inserisci" (a section)
  vcl::Button* BitBtn9;          // "pezzi..."
  vcl::Button* BitBtn10;         // "esporta"
  vcl::Button* BitBtn11;         // "copia"
  vcl::Button* SpeedButton3;     // "SCHEMA"
  vcl::Button* BitBtn12;         // "relazione"
  vcl::Button* SpeedButton4;     // "CURVE"
  vcl::Button* BitBtn13;         // "valvola..."
  vcl::Button* BitBtn14;         // "apparecchi..."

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
  void inserisci_tratto();
  void elimina_tratto();
  void cell_typed();
  void incolla(const vcl::GridPaste& paste);
  void svuota(const vcl::GridBlock& block);
  // "pezzi...": the fittings list for the cursor row's "pezzi" cell.
  void pezzi();
  // "valvola...": the valve list for the cursor row's "valvola" cell.
  void valvola();
  // "apparecchi...": the fixtures list for the cursor row's "apparecchi" cell, refused on
  // a section that feeds others.
  void apparecchi();
  void annulla();  // undo (Ctrl+Z)
  void ripeti();   // redo (Ctrl+Y, Ctrl+Shift+Z)
  void nuovo();
  void apri();
  bool salva();
  bool salva_con_nome();
  void calcola();
  void GRAFICO();
  // "CURVE": the circuit computed, the chart of its pump's or fan's curve and its own
  // with the working point; a message when the circuit gives no curve.
  void CURVE();
  // "SCHEMA": the circuit computed, drawn as a tree in the schematic window.
  void SCHEMA();
  // "esporta": the sections' table computed, as `--csv` writes it, to a file chosen in
  // the file dialog (never the circuit's own file nor one the program reads).
  void esporta();
  // "copia": the sections' table computed, tab-separated, on the clipboard.
  void copia();
  // "relazione": the circuit computed, its whole document (as `--pdf` writes
  // it) to a PDF file chosen in the file dialog (never the circuit's own file nor one
  // the program reads).
  void relazione_completa();
  void uscita();
  // Asked before the window closes: the unsaved changes saved, dropped or kept.
  bool chiudi();

  // The circuit as the fields and the grid hold it now.
  CircuitSheet current_sheet() const;
  SheetSettings current_settings() const;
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
  void show_settings(const SheetSettings& settings);
  // A change of the fields and choices, kept in the history (the keys typed in one
  // field, `merge` its number, as one step).
  void note_settings(int merge = 0);
  // The step made on the window and kept in the history; the cursor and selection go to
  // its place when `to_place`.
  void make(const SheetStep& step, bool to_place = true);
  // The cursor and the selection to the cells of a step done or undone.
  void show_place(const std::optional<SheetBlock>& place);
  // After each change: the caption's unsaved mark.
  void changed();
  // The block of sections selected, in the sheet's rows.
  SheetBlock selected_block() const;
  void show_rows(const std::vector<SheetRow>& rows);
  void show_fluid_controls();
  void lay_out_grid();
  void show_caption();
  // The circuit read and sized; nothing, with the fault shown and its place given the
  // cursor, when it cannot be.
  std::optional<Computed> compute();
  void show_fault(const SheetRead& read, const CircuitSheet& sheet);
  vcl::Control* setting_control(SettingKey key);
  // The field a setting is typed in, nullptr for a choice.
  vcl::Edit* setting_edit(SettingKey key) const {
    return setting_edits_[static_cast<std::size_t>(key)];
  }
  // Makes the fields of the table's settings, with their labels, in the order of their
  // rows: those of the title block (texts) when `title_block`, else the others.
  void make_setting_fields(bool title_block);
  // Whether the circuit can be written as a file that opens again; a message says why
  // not (too many sections, too large).
  bool savable();
  // Why an output may not be written at `path`: the circuit's own file or one the
  // program reads (the reason, Windows-1252); nothing when it may.
  std::optional<std::string> output_refusal(const std::string& path) const;
  bool write_file(const std::string& path);
  // Whether the window may leave the circuit it shows: no unsaved changes, or the
  // user saved them or dropped them.
  bool may_leave();
  // Shows the sheet (let go once shown: the fields and the grid hold its texts).
  void load(CircuitSheet sheet, const std::string& file, const std::string& name);
  std::string roughness_of_series(int code) const;

  const PipeArchive* pipe_archive_;
  const DuctArchive* ducts_;
  Opens opens_;
  Catalogue catalogue_;
  CircuitDocument document_;         // the circuit's file, name and history of changes
  SectionNumbers numbers_;           // the section numbers of the grid's rows, counted
  bool showing_ = false;             // the window fills its controls: handlers change nothing else
  std::unique_ptr<GridSheet> view_;  // the fields and the grid, as the history acts on them
  // The settings' fields and their labels, by SettingKey; nullptr for the choices.
  std::array<vcl::Edit*, kSettingKeys> setting_edits_{};
  std::array<vcl::Label*, kSettingKeys> setting_labels_{};
  // The antifreeze's text as the sheet last gave it: kept when it names none of the choices.
  std::string antifreeze_text_;
  // The simultaneity of the fixtures as the sheet last gave it, or as the person chose it:
  // a file without it stays without it until the person chooses one.
  std::string simultaneity_text_;
};

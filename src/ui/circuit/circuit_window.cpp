#include "ui/circuit/circuit_window.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "base/data_files.h"
#include "circuit/circuit_file.h"
#include "circuit/circuit_text.h"
#include "circuit/fixture_flow.h"
#include "circuit/fluid_defaults.h"
#include "circuit/sheet_edits.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/window_rules.h"
#include "ui/circuit/fittings_window.h"
#include "ui/circuit/valves_window.h"
#include "ui/common/form_parts.h"

namespace {

// The duct archive of a window that has not been given one.
const DuctArchive kNoDucts{};

constexpr const char* kCaption = "CALCOLO CIRCUITI";
constexpr const char* kFittingsTable = "pezzi.csv";
constexpr const char* kValveTable = "valvole.csv";
constexpr const char* kFixtureTable = "sanitari.csv";
constexpr const char* kExampleCircuit = "circuito_esempio.csv";
constexpr const char* kExampleName = "esempio";
constexpr const char* kNewName = "nuovo circuito";
constexpr const char* kFileTypes = "circuiti (*.csv)";

// Design widths of the grid's columns, in the file's order: the grid shares its width
// among them in these proportions.
constexpr int kColumnWidths[kSheetColumns] = {38, 40, 50, 50, 62, 26, 124, 46, 76, 118, 92, 70};

// The folder part of a path, for the file dialog to open on.
std::string folder_of(const std::string& path) {
  return std::filesystem::path(path).parent_path().string();
}

// The antifreeze's words in the file, in the order of its choices.
constexpr const char* kAntifreezeWords[] = {"", "etilenico", "propilenico"};

// The simultaneities in the order of their choices.
constexpr Simultaneity kSimultaneities[] = {
    Simultaneity::residential, Simultaneity::hotel,     Simultaneity::school, Simultaneity::office,
    Simultaneity::hospital,    Simultaneity::care_home, Simultaneity::none};

}  // namespace

TCIRCUITO::TCIRCUITO()
    : vcl::Form("TCIRCUITO"), pipe_archive_(&empty_pipe_archive()), ducts_(&kNoDucts) {
  set_caption(kCaption);
  set_color(vcl::clBtnFace);
  set_font(font_of(15));
  set_client_size(640, 461);

  RadioGroup1 = add<vcl::RadioGroup>("RadioGroup1");
  RadioGroup1->set_bounds(8, 2, 112, 58);
  RadioGroup1->set_caption("fluido");
  RadioGroup1->set_items({"acqua", "aria"});
  RadioGroup1->on_click = [this] { varia_fluido(); };

  Label9 = add<vcl::Label>("Label9");
  Label9->set_bounds(8, 64, 120, 17);
  Label9->set_font(font_of(13, true, false, vcl::clBlue));
  Label9->set_caption("SERIE TUBI");
  ListBox1 = add<vcl::ListBox>("ListBox1");
  ListBox1->set_bounds(8, 82, 248, 64);
  ListBox1->on_click = [this] { aggiornaserie(); };

  RadioGroup2 = add<vcl::RadioGroup>("RadioGroup2");
  RadioGroup2->set_bounds(8, 64, 150, 62);
  RadioGroup2->set_caption("SERIE CANALI");
  RadioGroup2->set_items({"circolari", "rettangolari"});

  // The glycol in the water, beside the temperature.
  Label12 = caption_label(this, "Label12", "antigelo", font(), 128, 2, 130, 20);
  ComboBox2 = add<vcl::ComboBox>("ComboBox2");
  ComboBox2->set_bounds(128, 24, 130, 24);
  ComboBox2->set_items({"nessuno", "etilenico", "propilenico"});

  // The simultaneity of the fixtures, under the series.
  Label11 =
      caption_label(this, "Label11", "contemporaneita", font_of(13, true, true), 8, 154, 112, 17);
  ComboBox1 = add<vcl::ComboBox>("ComboBox1");
  ComboBox1->set_bounds(120, 150, 136, 24);
  ComboBox1->set_hint("la contemporaneita degli apparecchi sanitari: il tipo di edificio");
  std::vector<std::string> simultaneities;
  for (Simultaneity s : kSimultaneities) {
    std::string word = simultaneity_word(s);
    std::replace(word.begin(), word.end(), '_', ' ');
    simultaneities.push_back(word);
  }
  ComboBox1->set_items(simultaneities);
  ComboBox1->on_change = [this] {
    const int i = ComboBox1->item_index();
    if (i >= 0) simultaneity_text_ = simultaneity_word(kSimultaneities[i]);
    note_settings();
  };

  // Two columns of number fields; the air's altitude under its series of ducts.
  make_setting_fields(false);

  BitBtn3 = vcl::add_button(this, "BitBtn3", vcl::ButtonKind::Bit, "nuovo", vcl::Glyph::New, 264,
                            194, 76, 20);
  BitBtn3->on_click = [this] { nuovo(); };
  BitBtn4 = vcl::add_button(this, "BitBtn4", vcl::ButtonKind::Bit, "apri", vcl::Glyph::Open, 344,
                            194, 76, 20);
  BitBtn4->on_click = [this] { apri(); };
  BitBtn5 = vcl::add_button(this, "BitBtn5", vcl::ButtonKind::Bit, "salva", vcl::Glyph::Save, 424,
                            194, 76, 20);
  BitBtn5->on_click = [this] { salva(); };
  BitBtn6 = vcl::add_button(this, "BitBtn6", vcl::ButtonKind::Bit, "salva con nome",
                            vcl::Glyph::Save, 504, 194, 128, 20);
  BitBtn6->on_click = [this] { salva_con_nome(); };
  // The title block of the report.
  make_setting_fields(true);

  // The row of the sheet's and the results' buttons, above the grid.
  BitBtn8 = vcl::add_button(this, "BitBtn8", vcl::ButtonKind::Bit, "inserisci", vcl::Glyph::None, 8,
                            244, 64, 28);
  BitBtn8->set_hint("inserisce un tratto sopra quello del cursore (Ctrl++)");
  BitBtn8->on_click = [this] { inserisci_tratto(); };
  BitBtn9 = vcl::add_button(this, "BitBtn9", vcl::ButtonKind::Bit, "pezzi...", vcl::Glyph::List, 76,
                            244, 72, 28);
  BitBtn9->set_hint("l'elenco dei pezzi speciali per la colonna pezzi del tratto (F4)");
  BitBtn9->on_click = [this] { pezzi(); };
  BitBtn13 = vcl::add_button(this, "BitBtn13", vcl::ButtonKind::Bit, "valvola...", vcl::Glyph::List,
                             152, 244, 80, 28);
  BitBtn13->set_hint("l'elenco delle valvole per la colonna valvola del terminale (F4)");
  BitBtn13->on_click = [this] { valvola(); };
  BitBtn14 = vcl::add_button(this, "BitBtn14", vcl::ButtonKind::Bit, "apparecchi...",
                             vcl::Glyph::List, 236, 244, 96, 28);
  BitBtn14->set_hint(
      "l'elenco degli apparecchi sanitari per la colonna apparecchi del terminale (F4)");
  BitBtn14->on_click = [this] { apparecchi(); };
  BitBtn12 = vcl::add_button(this, "BitBtn12", vcl::ButtonKind::Bit, "relazione", vcl::Glyph::None,
                             336, 244, 76, 28);
  BitBtn12->set_hint(
      "scrive in un file PDF la relazione, lo schema e il grafico del circuito calcolato, "
      "con il cartiglio e le pagine numerate");
  BitBtn12->on_click = [this] { relazione_completa(); };
  SpeedButton3 = vcl::add_button(this, "SpeedButton3", vcl::ButtonKind::Speed, "SCHEMA",
                                 vcl::Glyph::Chart, 416, 244, 80, 28);
  SpeedButton3->set_hint("disegna il circuito calcolato: tratti, diramazioni e terminali");
  SpeedButton3->on_click = [this] { SCHEMA(); };
  BitBtn10 = vcl::add_button(this, "BitBtn10", vcl::ButtonKind::Bit, "esporta", vcl::Glyph::Save,
                             500, 244, 72, 28);
  BitBtn10->set_hint("scrive la tabella dei tratti calcolati in un file CSV");
  BitBtn10->on_click = [this] { esporta(); };
  BitBtn11 = vcl::add_button(this, "BitBtn11", vcl::ButtonKind::Bit, "copia", vcl::Glyph::None, 576,
                             244, 56, 28);
  BitBtn11->set_hint("copia la tabella dei tratti calcolati, separata da tabulazioni");
  BitBtn11->on_click = [this] { copia(); };

  Label10 = add<vcl::Label>("Label10");
  Label10->set_bounds(8, 276, 200, 17);
  Label10->set_font(font_of(13, false, true, vcl::clRed));
  Label10->set_caption("tratti del circuito");
  StringGrid1 = add<vcl::StringGrid>("StringGrid1", nullptr, vcl::GridMode::edit);
  StringGrid1->set_bounds(8, 294, 624, 106);
  StringGrid1->set_font(font_of(13));
  StringGrid1->set_hint(
      "portata vuota: la somma dei tratti alimentati; potenza: di un terminale, al posto "
      "della portata; pezzi CODICE*numero separati da ; (F4 o doppio clic: l'elenco dei "
      "pezzi); misura 0: scelta dal programma; valvola: di un terminale (F4 o doppio clic: "
      "l'elenco delle valvole); apparecchi: di un terminale, CODICE*numero (F4 o doppio clic: "
      "l'elenco degli apparecchi sanitari); dislivello m: salita del tratto (negativo in "
      "discesa), con la pressione disponibile. Ctrl+C, Ctrl+X, Ctrl+V: copia, taglia, "
      "incolla; Ctrl+Z, Ctrl+Y: annulla, ripeti");
  StringGrid1->set_col_count(kSheetColumns);
  StringGrid1->set_row_count(2);
  StringGrid1->set_fixed(0, 1);
  for (int c = 0; c < kSheetColumns; ++c)
    StringGrid1->set_cell(c, 0, sheet_column_heading(static_cast<SectionField>(c)));
  StringGrid1->on_edit = [this] { cell_typed(); };
  StringGrid1->on_paste = [this](const vcl::GridPaste& p) { incolla(p); };
  StringGrid1->on_clear = [this](const vcl::GridBlock& b) { svuota(b); };
  StringGrid1->on_copy_cell = [this](int col, int row) {
    const std::string& text = StringGrid1->cell(col, row);
    return col == static_cast<int>(SectionField::description)
               ? description_text(text, StringGrid1->row_tag(row))
               : ansi_to_utf8(text);
  };
  StringGrid1->on_insert_row = [this] { inserisci_tratto(); };
  StringGrid1->on_delete_rows = [this] { elimina_tratto(); };
  StringGrid1->on_cell_list = [this] {
    if (StringGrid1->col() == static_cast<int>(SectionField::fittings)) {
      pezzi();
      return true;
    }
    if (StringGrid1->col() == static_cast<int>(SectionField::fixtures)) {
      apparecchi();
      return true;
    }
    if (StringGrid1->col() != static_cast<int>(SectionField::valve)) return false;
    valvola();
    return true;
  };
  view_ = std::make_unique<GridSheet>(
      *StringGrid1, numbers_, [this] { return current_settings(); },
      [this](const SheetSettings& s) { show_settings(s); });

  // Each field's keys are one step of the history until the field is left.
  for (std::size_t k = 0; k < setting_edits_.size(); ++k) {
    vcl::Edit* e = setting_edits_[k];
    if (!e) continue;
    e->on_change = [this, key = static_cast<int>(k) + 1] { note_settings(key); };
    e->on_exit = [this] { document_.end_merge(); };
  }
  RadioGroup2->on_click = [this] { note_settings(); };
  ComboBox2->on_change = [this] { note_settings(); };
  on_undo = [this] { annulla(); };
  on_redo = [this] { ripeti(); };

  BitBtn1 = vcl::add_button(this, "BitBtn1", vcl::ButtonKind::Bit, "aggiungi tratto",
                            vcl::Glyph::None, 8, 408, 120, 41);
  BitBtn1->on_click = [this] { aggiungi_tratto(); };
  BitBtn2 = vcl::add_button(this, "BitBtn2", vcl::ButtonKind::Bit, "elimina tratto",
                            vcl::Glyph::None, 132, 408, 120, 41);
  BitBtn2->set_hint("elimina i tratti selezionati (Ctrl+-)");
  BitBtn2->on_click = [this] { elimina_tratto(); };
  SpeedButton1 = vcl::add_button(this, "SpeedButton1", vcl::ButtonKind::Speed, "calcola",
                                 vcl::Glyph::Calculate, 256, 408, 66, 41);
  SpeedButton1->on_click = [this] { calcola(); };
  SpeedButton2 = vcl::add_button(this, "SpeedButton2", vcl::ButtonKind::Speed, "GRAFICO",
                                 vcl::Glyph::Chart, 324, 408, 88, 41);
  SpeedButton2->on_click = [this] { GRAFICO(); };
  SpeedButton4 = vcl::add_button(this, "SpeedButton4", vcl::ButtonKind::Speed, "CURVE",
                                 vcl::Glyph::Chart, 414, 408, 70, 41);
  SpeedButton4->set_hint("curva della pompa o del ventilatore e curva del circuito");
  SpeedButton4->on_click = [this] { CURVE(); };
  BitBtn7 = vcl::add_button(this, "BitBtn7", vcl::ButtonKind::Bit, "&FINE", vcl::Glyph::Close, 512,
                            408, 120, 41);
  BitBtn7->on_click = [this] { uscita(); };

  on_create = [this] { aggiusta(); };
  on_activate = [this] { inizia(); };
  on_close_query = [this] { return chiudi(); };
}

void TCIRCUITO::make_setting_fields(bool title_block) {
  std::vector<const SettingRow*> rows;
  for (const SettingRow& setting : circuit_settings())
    if (setting.field.edit && (setting.kind == SettingKind::text) == title_block)
      rows.push_back(&setting);
  std::sort(rows.begin(), rows.end(), [](const SettingRow* a, const SettingRow* b) {
    return a->field.order < b->field.order;
  });
  for (const SettingRow* setting : rows) {
    const SettingField& f = setting->field;
    const auto k = static_cast<std::size_t>(setting->key);
    setting_labels_[k] = caption_label(this, f.label, f.caption, font_of(13, true, true), f.left,
                                       f.top + 4, f.label_width, 17);
    setting_edits_[k] = entry(this, f.edit, font(), f.left + f.label_width + 2, f.top, f.edit_width,
                              24, "", f.hint);
  }
}

void TCIRCUITO::aggiusta() {
  apply_scaling_rule(*this);
}

void TCIRCUITO::visualizza() {
  // A table that cannot be read is told, and the window is not shown.
  const auto refused = [](const char* table, const std::optional<CircuitError>& error) {
    if (error)
      vcl::show_message(std::string(table) + " " + utf8_to_ansi(error->text()) +
                        " (cercata nella cartella corrente e in " +
                        utf8_to_ansi(installed_data_folder()) + ")");
    return error.has_value();
  };
  const FittingsRead fittings = read_fittings_table(data_file(kFittingsTable));
  if (refused("tabella dei pezzi speciali", fittings.error)) return;
  const ValvesRead valves = read_valve_table(data_file(kValveTable));
  if (refused("tabella delle valvole", valves.error)) return;
  const FixturesRead fixtures = read_fixture_table(data_file(kFixtureTable));
  if (refused("tabella dei sanitari", fixtures.error)) return;
  catalogue_ = catalogue_from_archives(*pipe_archive_, *ducts_, fittings.fittings);
  catalogue_.valves = valves.valves;
  catalogue_.fixtures = fixtures.fixtures;
  show_modal();
}

void TCIRCUITO::inizia() {
  place_full_screen(*this);
  lay_out_grid();
  ListBox1->clear();
  for (std::size_t code = 1; code < catalogue_.series.size(); ++code)
    ListBox1->add(catalogue_.series[code].name);
  // The circuit used last in this session, as its file holds it now; the example the
  // first time, or when that file can no longer be read.
  if (!document_.file().empty() && load_file(document_.file())) return;
  const std::string example = data_file(kExampleCircuit);
  const TableRead read = read_circuit_table_file(example);
  if (read.error) {
    vcl::show_message("circuito di esempio " + utf8_to_ansi(read.error->text()));
    load(new_sheet(), "", kNewName);
    return;
  }
  load(table_sheet(read.table), "", kExampleName);
}

void TCIRCUITO::lay_out_grid() {
  // The grid takes the client area's width and what height the settings leave, above
  // the row of buttons, which lies at the bottom (FINE at the right).
  const int margin = StringGrid1->left();
  const int width = client_width();
  const int height = client_height();
  const int buttons_top = height - margin - BitBtn7->height();
  for (vcl::Button* b : {BitBtn1, BitBtn2, SpeedButton1, SpeedButton2, SpeedButton4, BitBtn7})
    b->set_top(buttons_top);
  BitBtn7->set_left(
      std::max(SpeedButton4->left() + SpeedButton4->width(), width - margin - BitBtn7->width()));
  StringGrid1->set_bounds(margin, StringGrid1->top(), std::max(1, width - 2 * margin),
                          std::max(1, buttons_top - margin - StringGrid1->top()));
  // The columns share the grid's width less its frame and vertical scroll bar; the
  // last one takes what is left.
  const int room = std::max(
      StringGrid1->width() - StringGrid1->row_heading_width() - StringGrid1->font().height - 8,
      kSheetColumns);
  int total = 0;
  for (int w : kColumnWidths) total += w;
  // Each column at least as wide as its heading (name and unit), the room it then
  // lacks taken from the columns wider than their headings, in proportion to their excess.
  std::array<int, kSheetColumns> widths{}, least{};
  int excess = 0, lacking = 0;
  for (int c = 0; c < kSheetColumns; ++c) {
    const auto i = static_cast<std::size_t>(c);
    least[i] = StringGrid1->text_width(StringGrid1->cell(c, 0)) + StringGrid1->font().height / 2;
    widths[i] = kColumnWidths[c] * room / total;
    if (widths[i] < least[i]) {
      lacking += least[i] - widths[i];
      widths[i] = least[i];
    } else {
      excess += widths[i] - least[i];
    }
  }
  for (int c = 0; c < kSheetColumns; ++c) {
    const auto i = static_cast<std::size_t>(c);
    if (excess > 0 && widths[i] > least[i])
      widths[i] -= (widths[i] - least[i]) * std::min(lacking, excess) / excess;
    StringGrid1->set_col_width(c, std::max(1, widths[i]));
  }
  StringGrid1->set_default_row_height(StringGrid1->font().height * 4 / 3 + 2);
}

void TCIRCUITO::show_caption() {
  set_caption(std::string(kCaption) + " - " + document_.marked_name());
}

void TCIRCUITO::changed() {
  show_caption();
}

std::string TCIRCUITO::roughness_of_series(int code) const {
  if (code < 1 || code >= static_cast<int>(catalogue_.series.size())) return {};
  return exact_number(catalogue_.series[static_cast<std::size_t>(code)].roughness);
}

void TCIRCUITO::load(CircuitSheet sheet, const std::string& file, const std::string& name) {
  show_sheet(sheet);
  sheet = CircuitSheet{};
  document_.open(file, name, current_settings());
  show_caption();
}

bool TCIRCUITO::load_file(const std::string& path) {
  CircuitSheet sheet;
  {  // the table is let go once its sheet is made
    const TableRead read = read_circuit_table_file(path);
    if (read.error) {
      vcl::show_message(utf8_to_ansi(read.error->text()));
      return false;
    }
    sheet = table_sheet(read.table);
  }
  load(std::move(sheet), path, path);
  return true;
}

void TCIRCUITO::show_sheet(const CircuitSheet& sheet) {
  show_settings(sheet);
  showing_ = true;
  show_rows(sheet.rows);
  numbers_ = SectionNumbers(sheet.rows);
  StringGrid1->set_cursor(0, 1);
  showing_ = false;
}

void TCIRCUITO::show_settings(const SheetSettings& settings) {
  const bool was_showing = showing_;
  showing_ = true;
  RadioGroup1->set_item_index(settings.fluid == CircuitFluid::water ? 0 : 1);
  RadioGroup2->set_item_index(settings.duct_shape == DuctShape::circular ? 0 : 1);
  ListBox1->set_item_index(settings.series - 1);
  antifreeze_text_ = settings.field(SettingKey::antifreeze);
  simultaneity_text_ = settings.field(SettingKey::simultaneity);
  // A file without it has the default; a word that is none of the choices shows none.
  const std::optional<Simultaneity> simultaneity =
      simultaneity_text_.empty() ? Simultaneity::residential : simultaneity_of(simultaneity_text_);
  ComboBox1->set_item_index(
      simultaneity ? static_cast<int>(std::find(std::begin(kSimultaneities),
                                                std::end(kSimultaneities), *simultaneity) -
                                      std::begin(kSimultaneities))
                   : -1);
  const auto word =
      std::find(std::begin(kAntifreezeWords), std::end(kAntifreezeWords), antifreeze_text_);
  ComboBox2->set_item_index(word == std::end(kAntifreezeWords)
                                ? -1
                                : static_cast<int>(word - std::begin(kAntifreezeWords)));
  for (const SettingRow& setting : circuit_settings())
    if (vcl::Edit* e = setting_edit(setting.key)) e->set_text(settings.field(setting.key));
  show_fluid_controls();
  showing_ = was_showing;
}

void TCIRCUITO::show_rows(const std::vector<SheetRow>& rows) {
  StringGrid1->set_row_count(static_cast<int>(rows.size()) + 1);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (int c = 0; c < kSheetColumns; ++c)
      StringGrid1->set_cell(c, static_cast<int>(r) + 1, rows[r][static_cast<std::size_t>(c)]);
    // The description as the file has it goes with its row wherever the row goes.
    StringGrid1->set_row_tag(static_cast<int>(r) + 1, rows[r].file_description);
  }
}

SheetSettings TCIRCUITO::current_settings() const {
  SheetSettings settings;
  settings.fluid = RadioGroup1->item_index() == 1 ? CircuitFluid::air : CircuitFluid::water;
  settings.duct_shape =
      RadioGroup2->item_index() == 1 ? DuctShape::rectangular : DuctShape::circular;
  settings.series = ListBox1->item_index() + 1;
  const int antifreeze = ComboBox2->item_index();
  settings.field(SettingKey::antifreeze) =
      antifreeze < 0 ? antifreeze_text_ : kAntifreezeWords[antifreeze];
  settings.field(SettingKey::simultaneity) = simultaneity_text_;
  for (const SettingRow& setting : circuit_settings())
    if (const vcl::Edit* e = setting_edit(setting.key)) settings.field(setting.key) = e->text();
  return settings;
}

CircuitSheet TCIRCUITO::current_sheet() const {
  StringGrid1->commit_edit();
  CircuitSheet sheet;
  static_cast<SheetSettings&>(sheet) = current_settings();
  for (int r = 1; r < StringGrid1->row_count(); ++r) {
    SheetRow row;
    for (int c = 0; c < kSheetColumns; ++c)
      row[static_cast<std::size_t>(c)] = StringGrid1->cell(c, r);
    row.file_description = StringGrid1->row_tag(r);
    sheet.rows.push_back(std::move(row));
  }
  return sheet;
}

void TCIRCUITO::show_fluid_controls() {
  const bool air = RadioGroup1->item_index() == 1;
  for (vcl::Control* c : {static_cast<vcl::Control*>(Label9), static_cast<vcl::Control*>(ListBox1)})
    c->set_visible(!air);
  RadioGroup2->set_visible(air);
  Label12->set_visible(!air);
  ComboBox2->set_visible(!air);
  Label11->set_visible(!air);
  ComboBox1->set_visible(!air);
  for (const SettingRow& setting : circuit_settings()) {
    const auto k = static_cast<std::size_t>(setting.key);
    if (!(setting.air_only || setting.water_only) || !setting_edits_[k]) continue;
    setting_labels_[k]->set_visible(setting.air_only == air);
    setting_edits_[k]->set_visible(setting.air_only == air);
  }
}

void TCIRCUITO::varia_fluido() {
  // The fluid shown until now: its controls are still the ones shown.
  const CircuitFluid was = RadioGroup2->visible() ? CircuitFluid::air : CircuitFluid::water;
  show_fluid_controls();
  if (showing_) return;
  // The settings still at that fluid's defaults take this one's.
  SheetSettings settings = current_settings();
  const CircuitFluid fluid = settings.fluid;
  settings.fluid = was;
  show_settings(fluid_switched(settings, fluid, roughness_of_series(ListBox1->item_index() + 1)));
  note_settings();
}

void TCIRCUITO::aggiornaserie() {
  if (showing_) return;
  setting_edit(SettingKey::roughness)->set_text(roughness_of_series(ListBox1->item_index() + 1));
  note_settings();
}

void TCIRCUITO::note_settings(int merge) {
  if (showing_) return;
  if (document_.note_settings(current_settings(), merge)) changed();
}

void TCIRCUITO::make(const SheetStep& step, bool to_place) {
  note_settings();
  document_.make(step, *view_);
  if (to_place) show_place(step.place);
  changed();
}

void TCIRCUITO::show_place(const std::optional<SheetBlock>& place) {
  if (!place) return;
  // Rows a step took away are no longer there: the last row stands for them.
  const int last = StringGrid1->row_count() - 2;
  StringGrid1->select_block(place->last_col, std::min(place->last_row, last) + 1, place->col,
                            std::min(place->row, last) + 1);
}

SheetBlock TCIRCUITO::selected_block() const {
  const vcl::GridBlock b = StringGrid1->selection();
  return SheetBlock{b.row - 1, b.col, b.last_row - 1, b.last_col};
}

void TCIRCUITO::annulla() {
  StringGrid1->commit_edit();
  note_settings();
  if (const SheetStep* step = document_.undo(*view_)) {
    show_place(step->place);
    changed();
  }
}

void TCIRCUITO::ripeti() {
  StringGrid1->commit_edit();
  note_settings();
  if (const SheetStep* step = document_.redo(*view_)) {
    show_place(step->place);
    changed();
  }
}

// Rows are added and deleted in the grid as they stand, and the section numbers counted
// as they change, so that neither reads the other rows.
void TCIRCUITO::aggiungi_tratto() {
  StringGrid1->commit_edit();
  const int after = StringGrid1->row();  // the row below the cursor's, in the sheet's rows
  make(new_row_step(*view_, after), false);
  StringGrid1->focus_cell(StringGrid1->col(), after + 1);
}

void TCIRCUITO::inserisci_tratto() {
  StringGrid1->commit_edit();
  const int at = selected_block().row;
  make(new_row_step(*view_, at), false);
  StringGrid1->focus_cell(StringGrid1->col(), at + 1);
}

// More than one section is deleted only once the user has said yes.
void TCIRCUITO::elimina_tratto() {
  StringGrid1->commit_edit();
  const SheetBlock b = selected_block();
  const int count = b.last_row - b.row + 1;
  const SheetEdit edit = deleted_rows_step(*view_, b.row, count);
  if (edit.refusal) return vcl::show_message(*edit.refusal);
  if (count > 1 && !vcl::ask_yes_no("Eliminare " + std::to_string(count) + " tratti?")) return;
  make(edit.step, false);
  StringGrid1->focus_cell(StringGrid1->col(), std::min(b.row + 1, StringGrid1->row_count() - 1));
}

void TCIRCUITO::cell_typed() {
  const vcl::StringGrid::CellEdit& e = StringGrid1->last_edit();
  if (e.row < 1) return;
  const std::string& after = StringGrid1->cell(e.col, e.row);
  numbers_.change(static_cast<SectionField>(e.col), e.before, after);
  note_settings();
  document_.record(typed_cell_step(e.row - 1, e.col, e.before, after));
  changed();
}

void TCIRCUITO::incolla(const vcl::GridPaste& paste) {
  const SheetEdit edit = pasted_step(*view_, paste.row - 1, paste.col, paste.cells);
  if (edit.refusal) return vcl::show_message(*edit.refusal);
  make(edit.step);
}

void TCIRCUITO::svuota(const vcl::GridBlock& b) {
  make(cleared_cells_step(*view_, SheetBlock{b.row - 1, b.col, b.last_row - 1, b.last_col}));
}

void TCIRCUITO::pezzi() {
  StringGrid1->commit_edit();
  const int row = StringGrid1->row();
  const int col = static_cast<int>(SectionField::fittings);
  const CircuitFluid fluid =
      RadioGroup1->item_index() == 1 ? CircuitFluid::air : CircuitFluid::water;
  const std::optional<std::string> text = opens_.fittings->get().scegli(
      catalogue_.fittings.of_fluid(fluid), fluid, StringGrid1->cell(col, row));
  if (text) make(cell_text_step(*view_, row - 1, col, *text));
  StringGrid1->focus_cell(col, row);
}

void TCIRCUITO::valvola() {
  StringGrid1->commit_edit();
  const int row = StringGrid1->row();
  const int col = static_cast<int>(SectionField::valve);
  const std::optional<std::string> code =
      opens_.valves->get().scegli(catalogue_.valves, StringGrid1->cell(col, row));
  if (code && *code != StringGrid1->cell(col, row))
    make(cell_text_step(*view_, row - 1, col, *code));
  StringGrid1->focus_cell(col, row);
}

void TCIRCUITO::apparecchi() {
  StringGrid1->commit_edit();
  const int row = StringGrid1->row();
  const int col = static_cast<int>(SectionField::fixtures);
  const std::string& number = StringGrid1->cell(static_cast<int>(SectionField::number), row);
  if (numbers_.feeds_others(number,
                            StringGrid1->cell(static_cast<int>(SectionField::upstream), row))) {
    vcl::show_message("il tratto " + number +
                      " alimenta altri tratti: gli apparecchi si danno ai soli terminali");
    return;
  }
  const std::optional<std::string> text =
      opens_.fixtures->get().scegli(catalogue_.fixtures, StringGrid1->cell(col, row));
  if (text && *text != StringGrid1->cell(col, row))
    make(cell_text_step(*view_, row - 1, col, *text));
  StringGrid1->focus_cell(col, row);
}

vcl::Control* TCIRCUITO::setting_control(SettingKey key) {
  switch (key) {
    case SettingKey::fluid:
      return RadioGroup1;
    case SettingKey::series:
      return RadioGroup1->item_index() == 1 ? static_cast<vcl::Control*>(RadioGroup2) : ListBox1;
    default:
      break;
  }
  return setting_edit(key);
}

void TCIRCUITO::show_fault(const SheetRead& read, const CircuitSheet& sheet) {
  const SheetPlace& at = read.place;
  std::string where;
  if (at.kind == SheetPlace::Kind::cell) {
    const SheetRow& row = sheet.rows[static_cast<std::size_t>(at.row)];
    const std::optional<long long> number = parse_whole(row[0], 1, kMaxSectionNumber);
    where = (number ? "tratto " + std::to_string(*number) : "riga " + std::to_string(at.row + 1)) +
            ", colonna " + sheet_column_name(at.column) + ": ";
    StringGrid1->focus_cell(static_cast<int>(at.column), at.row + 1);
  } else if (at.kind == SheetPlace::Kind::setting) {
    if (vcl::Control* c = setting_control(at.key)) c->set_focus();
  }
  vcl::show_message(where + utf8_to_ansi(*read.error));
}

std::optional<TCIRCUITO::Computed> TCIRCUITO::compute() {
  const CircuitSheet sheet = current_sheet();
  SheetRead read = read_sheet(sheet, catalogue_);
  if (read.error) {
    show_fault(read, sheet);
    return std::nullopt;
  }
  Computed out{std::move(read.circuit), {}};
  out.result = size_circuit(out.circuit, catalogue_);
  if (out.result.failure != CircuitFailure::none) {
    const int section = out.result.failed_section;
    if (section >= 0 && section < static_cast<int>(read.section_rows.size()))
      StringGrid1->focus_cell(static_cast<int>(SectionField::size),
                              read.section_rows[static_cast<std::size_t>(section)] + 1);
    vcl::show_message(utf8_to_ansi(out.result.error->text()));
    return std::nullopt;
  }
  return out;
}

bool TCIRCUITO::savable() {
  const std::optional<std::string> refusal = unwritable_table(sheet_table(current_sheet()));
  if (refusal) vcl::show_message("impossibile salvare il circuito: " + *refusal);
  return !refusal;
}

bool TCIRCUITO::write_file(const std::string& path) {
  // What the fields and the grid hold, whether or not it can be computed yet.
  const CircuitSheet sheet = current_sheet();
  // Never over one of the program's own data files (the fittings table, an archive).
  if (const std::optional<std::string> refusal = input_refusal(path, program_inputs())) {
    vcl::show_message("impossibile salvare il circuito: " + utf8_to_ansi(*refusal));
    return false;
  }
  if (const std::optional<CircuitError> error = save_circuit_file(sheet_table(sheet), path)) {
    vcl::show_message("impossibile salvare il circuito: " + utf8_to_ansi(error->text()));
    return false;
  }
  document_.saved_to(path);
  show_caption();
  return true;
}

bool TCIRCUITO::salva() {
  if (document_.file().empty()) return salva_con_nome();
  return savable() && write_file(document_.file());
}

bool TCIRCUITO::salva_con_nome() {
  if (!savable()) return false;
  vcl::FileChoice choice{"salva il circuito", document_.file(), kFileTypes, "csv"};
  const std::optional<std::string> path = vcl::choose_file(vcl::FileDialogKind::save, choice);
  return path && write_file(*path);
}

bool TCIRCUITO::may_leave() {
  StringGrid1->commit_edit();
  note_settings();
  return document_.may_leave([this] { return salva(); });
}

void TCIRCUITO::nuovo() {
  if (!may_leave()) return;
  // Every setting its default, the title block empty, one section.
  load(new_sheet(), "", kNewName);
}

void TCIRCUITO::apri() {
  if (!may_leave()) return;
  vcl::FileChoice choice{"apri un circuito",
                         document_.file().empty() ? std::string() : folder_of(document_.file()),
                         kFileTypes, ""};
  const std::optional<std::string> path = vcl::choose_file(vcl::FileDialogKind::open, choice);
  if (path) load_file(*path);
}

void TCIRCUITO::uscita() {
  close();
}

bool TCIRCUITO::chiudi() {
  return may_leave();
}

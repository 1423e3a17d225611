#include "circuit_oracle.h"

#include <algorithm>
#include <exception>

#include "base/clipboard_text.h"
#include "circuit/circuit_file.h"
#include "circuit/circuit_pages.h"
#include "circuit/circuit_profile.h"
#include "circuit/circuit_report.h"
#include "circuit/circuit_sizing.h"
#include "circuit/circuit_text.h"
#include "circuit/fluid_defaults.h"
#include "circuit/sheet_edits.h"
#include "circuit/valve_table.h"
#include "water/pipe_archive.h"

CircuitOracle::CircuitOracle(const std::string& folder) {
  FittingsRead fittings = read_fittings_table(folder + "/pezzi.csv");
  catalogue_ = catalogue_from_archives(load_pipe_archive(folder), load_duct_archive(folder),
                                       std::move(fittings.fittings));
  catalogue_.valves = read_valve_table(folder + "/valvole.csv").valves;
  const TableRead example = read_circuit_table_file(folder + "/circuito_esempio.csv");
  example_ = example.error ? new_sheet() : table_sheet(example.table);
}

void CircuitOracle::show(const CircuitSheet& sheet, const std::string& file) {
  sheet_ = sheet;
  // The radio groups show the sheet's choices; the grid's cursor goes to the first cell.
  radio_ = sheet.fluid == CircuitFluid::air ? 1 : 0;
  saved_ = sheet_;
  file_ = file;
  cursor_to(0, 1);
  history_.clear();
}

void CircuitOracle::cursor_to(int col, int row) {
  col_ = col;
  row_ = row;
  selection_ = SheetBlock{row - 1, col, row - 1, col};
}

void CircuitOracle::record(SheetStep step) {
  history_.record(std::move(step));
  history_.end_merge();
}

void CircuitOracle::make(const SheetStep& step) {
  SheetValue target(sheet_);
  history_.make(step, target);
}

void CircuitOracle::settings_changed(const SheetSettings& before) {
  record(settings_step(before, sheet_));
}

void CircuitOracle::show_place(const SheetStep* step) {
  radio_ = sheet_.fluid == CircuitFluid::air ? 1 : 0;
  if (step == nullptr || !step->place) return;
  // Rows a step took away are no longer there: the last row stands for them.
  const SheetBlock& p = *step->place;
  const int last = rows() - 1;
  selection_ = SheetBlock{std::min(p.row, last), p.col, std::min(p.last_row, last), p.last_col};
  col_ = p.col;
  row_ = std::min(p.row, last) + 1;
}

void CircuitOracle::opened() {
  const auto it = files_.find(file_);
  if (!file_.empty() && it != files_.end())
    show(it->second, file_);
  else
    show(example_, "");
}

std::string CircuitOracle::series_roughness(int code) const {
  if (code < 1 || code >= static_cast<int>(catalogue_.series.size())) return {};
  return exact_number(catalogue_.series[static_cast<std::size_t>(code)].roughness);
}

void CircuitOracle::field_typed(SettingKey key, const std::string& text) {
  const SheetSettings before = sheet_;
  sheet_.field(key) = text;
  settings_changed(before);
}

void CircuitOracle::series_clicked(int index) {
  const SheetSettings before = sheet_;
  sheet_.series = index + 1;
  sheet_.field(SettingKey::roughness) = series_roughness(sheet_.series);
  settings_changed(before);
}

void CircuitOracle::fluid_clicked(int index) {
  if (index == radio_) return;  // the handler runs on a change only
  const SheetSettings before = sheet_;
  radio_ = index;
  static_cast<SheetSettings&>(sheet_) =
      fluid_switched(sheet_, radio_ == 1 ? CircuitFluid::air : CircuitFluid::water,
                     series_roughness(sheet_.series));
  settings_changed(before);
}

void CircuitOracle::shape_clicked(int index) {
  const SheetSettings before = sheet_;
  sheet_.duct_shape = index == 1 ? DuctShape::rectangular : DuctShape::circular;
  settings_changed(before);
}

void CircuitOracle::cell_typed(int col, int row, const std::string& text) {
  std::string& cell = sheet_.rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col)];
  record(typed_cell_step(row - 1, col, cell, text));
  cell = text;
  cursor_to(col, row);
}

void CircuitOracle::row_selected(int row) {
  cursor_to(col_, row);
}

void CircuitOracle::add_row() {
  const int after = row_;  // the new row's, in the sheet's rows
  make(new_row_step(SheetValue(sheet_), after));
  cursor_to(col_, after + 1);
}

bool CircuitOracle::delete_row() {
  const SheetBlock b = selection_;
  const SheetEdit edit = deleted_rows_step(SheetValue(sheet_), b.row, b.last_row - b.row + 1);
  if (edit.refusal) return false;
  make(edit.step);
  cursor_to(col_, std::min(b.row + 1, rows()));
  return true;
}

bool CircuitOracle::delete_asks() {
  const SheetBlock b = selection_;
  const int count = b.last_row - b.row + 1;
  return count > 1 && !deleted_rows_step(SheetValue(sheet_), b.row, count).refusal;
}

void CircuitOracle::block_selected(int col, int row, int last_col, int last_row) {
  col_ = last_col;
  row_ = last_row;
  selection_ = SheetBlock{std::min(row, last_row) - 1, std::min(col, last_col),
                          std::max(row, last_row) - 1, std::max(col, last_col)};
}

void CircuitOracle::cleared() {
  const SheetStep step = cleared_cells_step(SheetValue(sheet_), selection_);
  make(step);
  show_place(&step);
}

bool CircuitOracle::pasted(const std::string& text) {
  const SheetEdit edit =
      pasted_step(SheetValue(sheet_), selection_.row, selection_.col, clipboard_cells(text));
  if (edit.refusal) return false;
  make(edit.step);
  show_place(&edit.step);
  return true;
}

void CircuitOracle::undo() {
  SheetValue target(sheet_);
  show_place(history_.undo(target));
}

void CircuitOracle::redo() {
  SheetValue target(sheet_);
  show_place(history_.redo(target));
}

bool CircuitOracle::compute(bool chart) {
  const SheetRead read = read_sheet(sheet_, catalogue_);
  if (read.error) {
    if (read.place.kind == SheetPlace::Kind::cell)
      cursor_to(static_cast<int>(read.place.column), read.place.row + 1);
    return false;
  }
  const CircuitResult result = size_circuit(read.circuit, catalogue_);
  if (result.failure != CircuitFailure::none) {
    const int section = result.failed_section;
    if (section >= 0 && section < static_cast<int>(read.section_rows.size()))
      cursor_to(static_cast<int>(SectionField::size),
                read.section_rows[static_cast<std::size_t>(section)] + 1);
    return false;
  }
  try {
    if (chart)
      index_profile(read.circuit, result);
    else
      report_lines_ =
          viewer_report(circuit_report(read.circuit, result, catalogue_, "circuito"), "circuito")
              .lines.size();
  } catch (const std::exception&) {
    return false;  // the fault's message, and nothing shown
  }
  return true;
}

bool CircuitOracle::write(const std::string& path, bool writable) {
  // What the fields and the grid hold is written whether or not it can be computed.
  const CircuitTable table = sheet_table(sheet_);
  if (!writable) return false;
  file_ = path.empty() ? file_ : path;
  const TableRead back = read_circuit_table(circuit_table_text(table), file_);
  files_[file_] = table_sheet(back.table);
  saved_ = sheet_;
  history_.mark_saved();
  return true;
}

bool CircuitOracle::open(const std::string& path) {
  const auto it = files_.find(path);
  if (it == files_.end()) return false;
  show(it->second, path);
  return true;
}

void CircuitOracle::start_new() {
  show(new_sheet(), "");
}

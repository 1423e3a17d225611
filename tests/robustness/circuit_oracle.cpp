#include "circuit_oracle.h"

#include <algorithm>
#include <exception>

#include "circuit/circuit_file.h"
#include "circuit/circuit_profile.h"
#include "circuit/circuit_report.h"
#include "circuit/circuit_sizing.h"
#include "circuit/circuit_text.h"

CircuitOracle::CircuitOracle(const std::string& folder) {
  FittingsRead fittings = read_fittings_table(folder + "/pezzi.csv");
  catalogue_ = catalogue_from_archives(std::move(fittings.fittings));
  const TableRead example = read_circuit_table_file(folder + "/circuito_esempio.csv");
  example_ = example.error ? new_sheet() : table_sheet(example.table);
}

void CircuitOracle::show(const CircuitSheet& sheet, const std::string& file) {
  sheet_ = sheet;
  // The radio groups show the sheet's choices; the grid's cursor goes to the first cell.
  radio_ = sheet.fluid == CircuitFluid::air ? 1 : 0;
  saved_ = sheet_;
  file_ = file;
  col_ = 0;
  row_ = 1;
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
  sheet_.field(key) = text;
}

void CircuitOracle::series_clicked(int index) {
  sheet_.series = index + 1;
  sheet_.field(SettingKey::roughness) = series_roughness(sheet_.series);
}

void CircuitOracle::fluid_clicked(int index) {
  if (index == radio_) return;  // the handler runs on a change only
  radio_ = index;
  sheet_.fluid = radio_ == 1 ? CircuitFluid::air : CircuitFluid::water;
  sheet_.field(SettingKey::roughness) = air() ? "150" : series_roughness(sheet_.series);
}

void CircuitOracle::shape_clicked(int index) {
  sheet_.duct_shape = index == 1 ? DuctShape::rectangular : DuctShape::circular;
}

void CircuitOracle::cell_typed(int col, int row, const std::string& text) {
  sheet_.rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col)] = text;
  col_ = col;
  row_ = row;
}

void CircuitOracle::row_selected(int row) {
  row_ = row;
}

void CircuitOracle::add_row() {
  row_ = add_sheet_row(sheet_, row_ - 1) + 1;
}

bool CircuitOracle::delete_row() {
  if (delete_refusal(sheet_, row_ - 1)) return false;
  delete_sheet_row(sheet_, row_ - 1);
  row_ = std::min(row_ - 1, rows() - 1) + 1;
  return true;
}

bool CircuitOracle::compute(bool chart) {
  const SheetRead read = read_sheet(sheet_, catalogue_);
  if (read.error) {
    if (read.place.kind == SheetPlace::Kind::cell) {
      col_ = static_cast<int>(read.place.column);
      row_ = read.place.row + 1;
    }
    return false;
  }
  const CircuitResult result = size_circuit(read.circuit, catalogue_);
  if (result.failure != CircuitFailure::none) {
    const int section = result.failed_section;
    if (section >= 0 && section < static_cast<int>(read.section_rows.size())) {
      col_ = static_cast<int>(SectionField::size);
      row_ = read.section_rows[static_cast<std::size_t>(section)] + 1;
    }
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
  return true;
}

bool CircuitOracle::open(const std::string& path) {
  const auto it = files_.find(path);
  if (it == files_.end()) return false;
  show(it->second, path);
  return true;
}

void CircuitOracle::start_new() {
  CircuitSheet sheet = sheet_;
  sheet.rows = new_sheet().rows;
  show(sheet, "");
  // The radio group keeps the index it shows when it is the sheet's already.
}

bool CircuitOracle::modified() const {
  return !same_texts(sheet_, saved_);
}

// The circuit window as the random sessions predict it: its fields, choices, grid,
// cursor, selection and history of changes kept as the handlers keep them, through the same circuit
// code the window calls (the sheet, the file reader and writer, sizing, the report), so that the
// generator knows when a question box or a file dialog waits for an answer and what
// "calcola" and "GRAFICO" show.
#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "circuit/catalogue.h"
#include "circuit/circuit_sheet.h"
#include "circuit/sheet_history.h"

class CircuitOracle {
 public:
  // The catalogue of the archives loaded from `folder` (loaded already) and the
  // folder's fittings table and example circuit.
  explicit CircuitOracle(const std::string& folder);

  // The window shown: the circuit of the file used last, or the example.
  void opened();

  // A person's acts.
  void field_typed(SettingKey key, const std::string& text);
  void series_clicked(int index);  // the water series list, -1..29
  void fluid_clicked(int index);   // -1..1
  void shape_clicked(int index);   // the ducts' group, -1..1
  void cell_typed(int col, int row, const std::string& text);
  void row_selected(int row);
  void add_row();
  // False when the deletion of the selected rows is refused (a message).
  bool delete_row();
  // Whether deleting the selected rows asks first (more than one, not refused).
  bool delete_asks();
  // A block selected from cell (col, row) to (last_col, last_row) of the grid.
  void block_selected(int col, int row, int last_col, int last_row);
  // Delete, or Ctrl+X, on the selection.
  void cleared();
  // Ctrl+V of the clipboard's text (UTF-8): false when refused (a message).
  bool pasted(const std::string& text);
  void undo();
  void redo();
  // "calcola" (chart false) or "GRAFICO" (chart true): true when the report or the
  // chart is shown, false when a message is (and the cursor moved to the fault).
  bool compute(bool chart);
  // Lines of the report the last computation gave the viewer.
  std::size_t report_lines() const { return report_lines_; }
  // Saving to `path` (empty: the circuit's own file), which can be written or not
  // (a folder): true when the file is written.
  bool write(const std::string& path, bool writable);
  // Opening `path`: true when it is read.
  bool open(const std::string& path);
  // "nuovo", once any question is answered.
  void start_new();

  bool modified() const { return !history_.at_saved(); }
  bool has_file() const { return !file_.empty(); }
  bool air() const { return radio_ == 1; }
  int rows() const { return static_cast<int>(sheet_.rows.size()); }
  int cursor_row() const { return row_; }

 private:
  void show(const CircuitSheet& sheet, const std::string& file);
  std::string series_roughness(int code) const;
  // A step the window makes or records, and where it then puts the cursor.
  void make(const SheetStep& step);
  void record(SheetStep step);
  void show_place(const SheetStep* step);
  void settings_changed(const SheetSettings& before);
  // The cursor (grid cell) alone selected.
  void cursor_to(int col, int row);

  Catalogue catalogue_;
  CircuitSheet example_;
  CircuitSheet sheet_;  // what the fields and the grid hold
  CircuitSheet saved_;
  std::string file_;
  std::map<std::string, CircuitSheet> files_;  // the files saved, as they read back
  int radio_ = 0;                              // the fluid group's item index
  int col_ = 0, row_ = 1;                      // the grid's cursor
  std::size_t report_lines_ = 0;
  SheetBlock selection_;  // in the sheet's rows
  SheetHistory history_;
};

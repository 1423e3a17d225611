// The changes of a circuit sheet as steps a person undoes and does again, one step for
// each of their acts (a cell typed, a field changed, rows added, inserted or deleted, a
// block pasted, cut or emptied), from the circuit's opening on. A step holds only what
// it changes (the cells' texts before and after, the rows it adds or takes away, the
// settings before and after), never the whole sheet, so that the steps of a circuit of
// 200,000 sections cost what the person changed.
//
// Steps act on a SheetTarget: the sheet as a value (SheetValue), or the window's fields
// and grid, which the window adapts to the same calls.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "circuit/circuit_sheet.h"

// A block of cells, in the sheet's rows and columns (from 0).
struct SheetBlock {
  int row = 0, col = 0, last_row = 0, last_col = 0;
  bool operator==(const SheetBlock&) const = default;
};

// The texts of a block of cells, row after row, `cols` a row.
struct CellsChange {
  int row = 0, col = 0, cols = 1;
  std::vector<std::string> before, after;
};
// The texts kept with consecutive rows from `row` (SheetRow::file_description).
struct TagsChange {
  int row = 0;
  std::vector<std::string> before, after;
};
// Rows inserted at `at` (or removed from `at`, when `insert` is false), with all they hold.
struct RowsChange {
  bool insert = true;
  int at = 0;
  std::vector<SheetRow> rows;
};
struct SettingsChange {
  SheetSettings before, after;
};
using SheetChange = std::variant<CellsChange, TagsChange, RowsChange, SettingsChange>;

struct SheetStep {
  std::vector<SheetChange> changes;  // in the order they are made
  // The cells the cursor and the selection go to when the step is done or undone (rows
  // beyond the last then mean the last); none for a change of the settings alone.
  std::optional<SheetBlock> place;
  // Steps of the same key other than 0, one after the other, are one step (the keys
  // typed in one field).
  int merge = 0;
  bool empty() const { return changes.empty(); }
};

// What steps read and change: a sheet's rows of cells, the text kept with each row,
// and its settings.
class SheetTarget {
 public:
  virtual ~SheetTarget() = default;
  virtual int row_count() const = 0;
  virtual const std::string& cell(int row, int col) const = 0;
  virtual const std::string& tag(int row) const = 0;
  virtual SheetSettings settings() const = 0;
  virtual void set_cell(int row, int col, const std::string& text) = 0;
  virtual void set_tag(int row, const std::string& tag) = 0;
  virtual void insert_rows(int at, const std::vector<SheetRow>& rows) = 0;
  virtual void remove_rows(int at, int count) = 0;
  virtual void set_settings(const SheetSettings& settings) = 0;
  // The highest section number of the rows (0 for none), and whether the section of a
  // row may feed another (true whenever it does; a target that does not count may
  // always say true).
  virtual long long highest_number() const = 0;
  virtual bool may_feed_others(int row) const = 0;
};

// A CircuitSheet as a target.
class SheetValue : public SheetTarget {
 public:
  explicit SheetValue(CircuitSheet& sheet) : sheet_(sheet) {}
  int row_count() const override { return static_cast<int>(sheet_.rows.size()); }
  const std::string& cell(int row, int col) const override;
  const std::string& tag(int row) const override;
  SheetSettings settings() const override { return sheet_; }
  void set_cell(int row, int col, const std::string& text) override;
  void set_tag(int row, const std::string& tag) override;
  void insert_rows(int at, const std::vector<SheetRow>& rows) override;
  void remove_rows(int at, int count) override;
  void set_settings(const SheetSettings& settings) override;
  long long highest_number() const override;
  bool may_feed_others(int) const override { return true; }

 private:
  CircuitSheet& sheet_;
};

// Makes the changes of the step on the target, or (undo) takes them back.
void apply_step(const SheetStep& step, SheetTarget& target, bool undo);

class SheetHistory {
 public:
  // A step the person has made already (a cell typed, a field changed): kept to be
  // undone. An empty step is not kept. A step of the same merge key as the last one
  // kept, with nothing in between, joins it (and a joined step that changes nothing
  // any more goes).
  void record(SheetStep step);
  // Makes the step on the target and keeps it.
  void make(SheetStep step, SheetTarget& target);
  // Takes back the last step done (or does again the last undone) on the target; the
  // step, or nullptr when there is none.
  const SheetStep* undo(SheetTarget& target);
  const SheetStep* redo(SheetTarget& target);
  bool can_undo() const { return done_ > 0; }
  bool can_redo() const { return done_ < steps_.size(); }
  // The next step of a merge key starts a step of its own.
  void end_merge() { merging_ = false; }

  // The texts as they are now are the saved ones.
  void mark_saved();
  // Whether the texts are the saved ones: at the step where they were saved, or after
  // steps of cells and settings that end on the texts they had then (a cell typed and
  // typed back). After rows added or deleted since, only the saved step is. What differs
  // is kept as each step is made, undone or done again, so the answer costs the same
  // whatever was changed since the save.
  bool at_saved() const;
  // A new history, whose start holds the saved texts ("apri", "nuovo").
  void clear();
  std::size_t size() const { return steps_.size(); }

 private:
  // Notes the step at `at` in steps_ done (or undone): what differs from the saved texts.
  void note_move(const SheetStep& step, std::size_t at, bool undo);
  void forget_saved();

  std::vector<SheetStep> steps_;
  std::size_t done_ = 0;                  // steps done; those after are undone
  std::optional<std::size_t> saved_ = 0;  // done_ when saved; none when no longer reachable
  bool merging_ = false;
  // What differs now from the saved texts: the saved text of each cell (by row and
  // column) and of each row's kept text whose text is another now, the saved settings
  // when they are others now, and the steps of rows between the saved step and now.
  std::unordered_map<std::uint64_t, std::string> saved_cells_, saved_tags_;
  std::optional<SheetSettings> saved_settings_;
  std::size_t row_steps_ = 0;
};

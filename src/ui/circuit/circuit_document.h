// The circuit the circuit window has open: the file it came from (or none yet), the
// name the caption and the reports give it, the history of its changes since it was
// opened, whether they are saved, and the question asked before the window leaves it.
#pragma once

#include <functional>
#include <string>

#include "circuit/circuit_sheet.h"
#include "circuit/sheet_history.h"

class CircuitDocument {
 public:
  // The circuit's file; empty when it has none yet.
  const std::string& file() const { return file_; }
  // How the caption and the reports name the circuit.
  const std::string& name() const { return name_; }
  // Whether the texts shown are not the saved ones.
  bool unsaved() const { return !history_.at_saved(); }
  // The name with the caption's unsaved mark (Windows-1252).
  std::string marked_name() const;

  // A circuit shown anew ("apri", "nuovo", the example): its file (empty for none) and
  // name, and a history of its own whose start, saved, is the circuit as opened with
  // `settings`.
  void open(const std::string& file, const std::string& name, SheetSettings settings);
  // The circuit written to `path`: its file and name from now on, its texts the saved ones.
  void saved_to(const std::string& path);

  // The settings the window shows now: a change from those the history has is kept as
  // a step (the keys typed in one field, `merge` its number, as one step); true when
  // there was one.
  bool note_settings(SheetSettings now, int merge = 0);
  // A step the person has made already, kept to be undone.
  void record(SheetStep step) { history_.record(std::move(step)); }
  // Makes the step on the target and keeps it.
  void make(const SheetStep& step, SheetTarget& target) { history_.make(step, target); }
  // Takes back the last step done (or does again the last undone) on the target; the
  // step, or nullptr when there is none.
  const SheetStep* undo(SheetTarget& target);
  const SheetStep* redo(SheetTarget& target);
  // The next step of a merge key starts a step of its own.
  void end_merge() { history_.end_merge(); }

  // Whether the window may leave the circuit: no unsaved changes, or the person asked
  // saved them (`save` true when it did) or dropped them.
  bool may_leave(const std::function<bool()>& save) const;

 private:
  std::string file_;
  std::string name_;
  SheetHistory history_;  // every change since the circuit was opened
  SheetSettings noted_;   // the settings as the history has them
};

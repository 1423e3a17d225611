#include "ui/circuit/circuit_document.h"

#include <utility>

#include "base/windows1252.h"
#include "circuit/sheet_edits.h"
#include "platform/dialogs.h"

std::string CircuitDocument::marked_name() const {
  return utf8_to_ansi(name_) + (unsaved() ? " *" : "");
}

void CircuitDocument::open(const std::string& file, const std::string& name,
                           SheetSettings settings) {
  file_ = file;
  name_ = name;
  history_.clear();
  noted_ = std::move(settings);
}

void CircuitDocument::saved_to(const std::string& path) {
  file_ = path;
  name_ = path;
  history_.mark_saved();
}

bool CircuitDocument::note_settings(SheetSettings now, int merge) {
  if (now == noted_) return false;
  history_.record(settings_step(noted_, now, merge));
  noted_ = std::move(now);
  return true;
}

const SheetStep* CircuitDocument::undo(SheetTarget& target) {
  const SheetStep* step = history_.undo(target);
  if (step) noted_ = target.settings();
  return step;
}

const SheetStep* CircuitDocument::redo(SheetTarget& target) {
  const SheetStep* step = history_.redo(target);
  if (step) noted_ = target.settings();
  return step;
}

bool CircuitDocument::may_leave(const std::function<bool()>& save) const {
  if (!unsaved()) return true;
  const std::string question =
      file_.empty() ? "Salvare il circuito modificato?"
                    : "Salvare le modifiche al circuito " + utf8_to_ansi(name_) + "?";
  switch (vcl::ask_question(question)) {
    case vcl::Answer::yes:
      return save();
    case vcl::Answer::no:
      return true;
    case vcl::Answer::cancel:
      break;
  }
  return false;
}

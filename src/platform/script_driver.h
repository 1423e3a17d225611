// The headless script driver: plays a text script of actions (click, set, select,
// close, dump, snapshot, and the answers to dialogs) on the program's windows instead
// of a person.
#pragma once

#include <optional>
#include <string>

namespace vcl {

// Reads the script and starts playing it from the event loop. A malformed script
// ends the program with status 2 and a message naming the line.
void start_script(const std::string& path);
// Told when a modal window opens (the next action then goes to it).
void script_modal_opened();

// A dialog shown to the script: it takes the next action, which must answer it.
enum class ScriptDialog { question, open_file, save_file };
// Plays the script's actions until one answers the dialog: `answer si|no|annulla`
// ("si", "no" or "annulla") for a question, `file PATH` (the path) or `cancel`
// (nothing) for a file dialog.
std::optional<std::string> script_dialog_answer(ScriptDialog dialog);

}  // namespace vcl

// The two dialogs a window asks the user through: the question box with the buttons
// "Si", "No" and "Annulla" (or "Si" and "No" alone), and the desktop's file dialog. Run
// by the script driver, each waits for the script's answer instead (README: `answer`,
// `file`, `cancel`).
#pragma once

#include <optional>
#include <string>

namespace vcl {

enum class Answer { yes, no, cancel };

// Asks the question (Windows-1252 text) and returns the button pressed; the close box
// and Escape answer "Annulla".
Answer ask_question(const std::string& text);

// Asks a question answered "Si" or "No" (the close box and Escape: "No"): true for "Si".
// A script answers it as the question box above, "annulla" as "No".
bool ask_yes_no(const std::string& text);

enum class FileDialogKind { open, save };

struct FileChoice {
  std::string caption;  // the dialog's title (Windows-1252)
  std::string start;    // the folder, or the file, it opens on; empty: the user's documents
  std::string filter;   // the file types offered, as "circuiti (*.csv)"; all files besides
  std::string suffix;   // saving: added to a name typed without one ("csv")
};

// The desktop's dialog for choosing a file to open (one that exists) or to save to
// (asking before a file is replaced). The path chosen, as the file system names it, or
// nothing when the user cancels.
std::optional<std::string> choose_file(FileDialogKind kind, const FileChoice& choice);

}  // namespace vcl

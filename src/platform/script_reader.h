// The script file of the headless driver read into its actions: UTF-8 text, one action a
// line ("VERB TARGET [REST]", "file PATH", "cancel"), blank lines and lines starting
// with '#' skipped. Nothing
// here plays the actions; this part needs no windows.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace vcl {

struct ScriptAction {
  int line = 0;        // line of the script, from 1
  std::string verb;    // click, set, select, key, close, dump, wait, snapshot, answer, file,
                       // cancel
  std::string target;  // WINDOW or WINDOW.CONTROL; the answer; the path of `file`
  std::string rest;    // the rest of the line after one blank
};

// A script that cannot be played; the message names the file or the line.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The longest script line, in bytes; a longer one is refused.
inline constexpr std::size_t kScriptLineWidth = 4096;

// The actions of the script file, in order. Raises ScriptError when the file cannot be
// read (missing, not a regular file, a read error), when a line is longer than
// kScriptLineWidth or is not UTF-8, or when a line has an unknown action or no target.
std::vector<ScriptAction> read_script(const std::string& path);

}  // namespace vcl

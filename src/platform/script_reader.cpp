#include "platform/script_reader.h"

#include <cstring>
#include <string_view>
#include <utility>

#include "base/input_file.h"
#include "base/utf8.h"

namespace vcl {
namespace {

const char* const kVerbs[] = {"click", "set",      "select", "key",  "close",  "dump",
                              "wait",  "snapshot", "answer", "file", "cancel", "paste"};

// The fault of a file that cannot be read, for the driver's messages.
std::string reason(const InputFileError& e) {
  switch (e.fault()) {
    case InputFault::Missing:
      return "no such file";
    case InputFault::Folder:
      return "it is a folder";
    case InputFault::NotRegular:
      return "not a regular file";
    case InputFault::Unreadable:
      return std::strerror(e.error());
    case InputFault::ReadError:
      break;
  }
  return std::string("read error (") + std::strerror(e.error()) + ")";
}

[[noreturn]] void refuse_line(int line, const std::string& why) {
  throw ScriptError("script line " + std::to_string(line) + ": " + why);
}

// One line of the script: an action, or nothing for a blank or comment line.
bool parse_line(int n, const std::string& line, ScriptAction& a) {
  const std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string::npos || line[start] == '#') return false;
  if (invalid_utf8_at(line) != std::string::npos) refuse_line(n, "not UTF-8 text");
  a = ScriptAction{};
  a.line = n;
  const std::string body = line.substr(start);
  const auto sp = body.find(' ');
  a.verb = body.substr(0, sp);
  if (sp != std::string::npos) {
    const std::string after = body.substr(sp + 1);
    const auto sp2 = after.find(' ');
    a.target = after.substr(0, sp2);
    if (sp2 != std::string::npos) a.rest = after.substr(sp2 + 1);
  }
  bool known = false;
  for (const char* v : kVerbs) known = known || a.verb == v;
  if (!known) refuse_line(n, "unknown action '" + a.verb + "'");
  // `file PATH`: the whole rest of the line is the path, blanks and all.
  if (a.verb == "file") {
    a.target = sp == std::string::npos ? "" : body.substr(sp + 1);
    a.rest.clear();
    if (a.target.empty()) refuse_line(n, "action 'file' needs a path");
    return true;
  }
  if (a.verb == "cancel") {
    if (body.find_first_not_of(' ', sp) != std::string::npos)
      refuse_line(n, "action 'cancel' takes nothing after it");
    a.target.clear();
    a.rest.clear();
    return true;
  }
  if (a.target.empty()) refuse_line(n, "action '" + a.verb + "' needs a window");
  return true;
}

}  // namespace

std::vector<ScriptAction> read_script(const std::string& path) {
  const std::string file = "cannot read script '" + path + "': ";
  std::vector<ScriptAction> actions;
  try {
    InputFile in(path);
    LineReader reader(in);
    int n = 0;
    bool cut = false;
    for (std::string line; reader.next(line, kScriptLineWidth, &cut);) {
      ++n;
      if (cut)
        throw ScriptError(file + "line " + std::to_string(n) + " is longer than " +
                          std::to_string(kScriptLineWidth) + " bytes");
      ScriptAction a;
      if (parse_line(n, line, a)) actions.push_back(std::move(a));
    }
  } catch (const InputFileError& e) {
    throw ScriptError(file + reason(e));
  }
  return actions;
}

}  // namespace vcl

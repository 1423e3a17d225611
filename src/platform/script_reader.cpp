#include "platform/script_reader.h"

#include <cstring>
#include <string_view>
#include <utility>

#include "report/input_file.h"

namespace vcl {
namespace {

const char* const kVerbs[] = {"click", "set",      "select", "key",  "close",  "dump",
                              "wait",  "snapshot", "answer", "file", "cancel", "paste"};

// Well-formed UTF-8: no stray continuation byte, no overlong form, no surrogate, nothing
// beyond U+10FFFF.
bool is_utf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t c = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2, c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3, c = lead & 0x07;
    } else {
      return false;
    }
    if (text.size() - i <= static_cast<std::size_t>(extra)) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      c = (c << 6) | (next & 0x3F);
    }
    if ((extra == 2 && c < 0x800) || (extra == 3 && (c < 0x10000 || c > 0x10FFFF)) ||
        (c >= 0xD800 && c <= 0xDFFF))
      return false;
    i += 1 + extra;
  }
  return true;
}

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
  if (!is_utf8(line)) refuse_line(n, "not UTF-8 text");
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

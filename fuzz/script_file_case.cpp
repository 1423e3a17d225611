// The script-file reader fed with arbitrary bytes: a script is refused exactly when one
// of its lines is too long, not UTF-8, has an unknown action, no target (no path after
// `file`) or something after `cancel`, and the message names that line (the first such
// line); an accepted script gives one action per line that is not blank or a comment,
// in order, each one spelling its line again.
#include <locale.h>

#include <cwchar>
#include <string>
#include <vector>

#include "platform/script_reader.h"
#include "reader_cases.h"

namespace {

struct Line {
  int number;
  std::string text;  // without its line feed and the carriage return before it
};

std::vector<Line> split_lines(std::string_view bytes) {
  std::vector<Line> lines;
  int number = 0;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string text(bytes.substr(0, end));
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (!text.empty() && text.back() == '\r') text.pop_back();
    lines.push_back({++number, text});
  }
  return lines;
}

bool blank_or_comment(const std::string& text) {
  const std::size_t start = text.find_first_not_of(" \t");
  return start == std::string::npos || text[start] == '#';
}

// What the reader may make of a line that is neither too long nor blank: true when it is
// an action line (the verb is known and a target follows it).
bool action_line(const std::string& text) {
  const std::string body = text.substr(text.find_first_not_of(" \t"));
  const std::size_t sp = body.find(' ');
  const std::string verb = body.substr(0, sp);
  // `file` takes the whole rest of its line as a path, `cancel` takes nothing.
  if (verb == "file") return sp != std::string::npos && sp + 1 < body.size();
  if (verb == "cancel") return body.find_first_not_of(' ', verb.size()) == std::string::npos;
  bool known = false;
  for (const char* v :
       {"click", "set", "select", "key", "close", "dump", "wait", "snapshot", "answer", "paste"})
    known = known || verb == v;
  return known && sp != std::string::npos && sp + 1 < body.size() && body[sp + 1] != ' ';
}

// UTF-8 as the C library's UTF-8 locale decodes it, up to U+10FFFF.
bool utf8_text(const std::string& text) {
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  const locale_t before = uselocale(utf8);
  std::mbstate_t state{};
  bool valid = true;
  for (std::size_t at = 0; valid && at < text.size();) {
    wchar_t c = 0;
    const std::size_t n = std::mbrtowc(&c, text.data() + at, text.size() - at, &state);
    // The C library also takes the old forms beyond U+10FFFF, which UTF-8 no longer has.
    valid = n != static_cast<std::size_t>(-1) && n != static_cast<std::size_t>(-2) &&
            static_cast<unsigned long>(c) <= 0x10FFFF;
    at += n == 0 ? 1 : n;
  }
  uselocale(before);
  return valid;
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

std::string script_file_case(std::string_view bytes) {
  const std::string file = write_case_file("script.txt", bytes);
  const std::vector<Line> lines = split_lines(bytes);
  std::vector<vcl::ScriptAction> actions;
  std::string refused;
  try {
    actions = vcl::read_script(file);
  } catch (const vcl::ScriptError& e) {
    refused = e.what();
  }
  // The first line the reader must refuse, and what may be said of it.
  for (const Line& l : lines) {
    const std::string at = "line " + std::to_string(l.number);
    if (l.text.size() > vcl::kScriptLineWidth) {
      if (!contains(refused, "cannot read script '" + file + "': " + at + " is longer"))
        return "a line of " + std::to_string(l.text.size()) + " bytes was not refused: " + refused;
      return {};
    }
    if (blank_or_comment(l.text)) continue;
    if (!utf8_text(l.text)) {
      if (refused != "script " + at + ": not UTF-8 text")
        return "the " + at + " that is not UTF-8 was not refused: " + refused;
      return {};
    }
    if (!action_line(l.text)) {
      if (refused.rfind("script " + at + ": ", 0) != 0 ||
          refused == "script " + at + ": not UTF-8 text")
        return "the faulty " + at + " was not refused by its number: " + refused;
      return {};
    }
  }
  if (!refused.empty()) return "a well-formed script was refused: " + refused;

  std::size_t next = 0;
  for (const Line& l : lines) {
    if (blank_or_comment(l.text)) continue;
    if (next == actions.size()) return "line " + std::to_string(l.number) + " has no action";
    const vcl::ScriptAction& a = actions[next++];
    if (a.line != l.number) return "an action has line " + std::to_string(a.line);
    const std::string body = l.text.substr(l.text.find_first_not_of(" \t"));
    if (a.verb == "cancel") {
      if (!a.target.empty() || !a.rest.empty()) return "cancel has a target";
      continue;
    }
    std::string spelled = a.verb + " " + a.target;
    if (a.verb != "file" && (a.rest.size() > 0 || l.text.back() == ' ')) spelled += " " + a.rest;
    if (spelled != body) return "the action of line " + std::to_string(a.line) + " is not its line";
    if (a.verb != "file" && contains(a.target, " ")) return "a target holds a blank";
  }
  if (next != actions.size()) return "more actions than lines";
  return {};
}

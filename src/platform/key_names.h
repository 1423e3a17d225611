// Keys by name, as the script driver's `key` action writes them: a named key ("Down",
// "PageDown", "F2"), one character ("a", "A", "7", "+") or a chord of modifiers and a
// key ("ctrl+c", "shift+Tab", "ctrl+shift+End"). Nothing here sends a key; this part
// needs no windows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

// The keys that are not characters.
enum class KeyName {
  character,  // the key of KeyStroke::character
  up,
  down,
  left,
  right,
  home,
  end,
  page_up,
  page_down,
  enter,  // "Return"
  escape,
  tab,
  backspace,
  del,  // "Delete"
  insert,
  space,
  f1,
  f2,
  f3,
  f4,
  f5,
  f6,
  f7,
  f8,
  f9,
  f10,
  f11,
  f12
};

struct KeyStroke {
  KeyName key = KeyName::character;
  char32_t character = 0;  // the character typed, for KeyName::character
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  bool operator==(const KeyStroke&) const = default;
};

// One key: a named key, whatever its case ("Down", "down", "PAGEDOWN"); one UTF-8
// character, as written ("a" and "A" are two keys); either after modifiers, each
// "ctrl+", "shift+" or "alt+" whatever its case ("ctrl++" is ctrl and "+").
// Nothing for anything else.
std::optional<KeyStroke> parse_key(std::string_view name);

// Keys separated by blanks ("Down Down End", "r a m"); nothing when there is none or
// one of them is not a key. `bad` receives the first word that is not a key.
std::optional<std::vector<KeyStroke>> parse_keys(std::string_view text, std::string* bad = nullptr);

}  // namespace vcl

#include "platform/key_names.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "base/utf8.h"

namespace vcl {
namespace {

constexpr std::pair<const char*, KeyName> kNamedKeys[] = {
    {"up", KeyName::up},          {"down", KeyName::down},
    {"left", KeyName::left},      {"right", KeyName::right},
    {"home", KeyName::home},      {"end", KeyName::end},
    {"pageup", KeyName::page_up}, {"pagedown", KeyName::page_down},
    {"return", KeyName::enter},   {"escape", KeyName::escape},
    {"tab", KeyName::tab},        {"backspace", KeyName::backspace},
    {"delete", KeyName::del},     {"insert", KeyName::insert},
    {"space", KeyName::space},    {"f1", KeyName::f1},
    {"f2", KeyName::f2},          {"f3", KeyName::f3},
    {"f4", KeyName::f4},          {"f5", KeyName::f5},
    {"f6", KeyName::f6},          {"f7", KeyName::f7},
    {"f8", KeyName::f8},          {"f9", KeyName::f9},
    {"f10", KeyName::f10},        {"f11", KeyName::f11},
    {"f12", KeyName::f12},
};

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The one character that `text` spells in UTF-8 (a control character is no key).
std::optional<char32_t> single_character(std::string_view text) {
  if (text.empty() || utf8_length(text, 0) != text.size()) return std::nullopt;
  const char32_t c = utf8_code(text, 0, text.size());
  if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return std::nullopt;
  return c;
}

}  // namespace

std::optional<KeyStroke> parse_key(std::string_view name) {
  KeyStroke stroke;
  // Modifiers, each followed by "+": what follows the last is the key ("ctrl++").
  for (;;) {
    const std::size_t plus = name.find('+');
    if (plus == std::string_view::npos || plus + 1 == name.size()) break;
    const std::string modifier = lower(name.substr(0, plus));
    if (modifier == "ctrl")
      stroke.ctrl = true;
    else if (modifier == "shift")
      stroke.shift = true;
    else if (modifier == "alt")
      stroke.alt = true;
    else
      return std::nullopt;
    name.remove_prefix(plus + 1);
  }
  if (const std::optional<char32_t> c = single_character(name)) {
    stroke.character = *c;
    return stroke;
  }
  const std::string wanted = lower(name);
  const auto* named = std::find_if(std::begin(kNamedKeys), std::end(kNamedKeys),
                                   [&](const auto& k) { return wanted == k.first; });
  if (named == std::end(kNamedKeys)) return std::nullopt;
  stroke.key = named->second;
  return stroke;
}

std::optional<std::vector<KeyStroke>> parse_keys(std::string_view text, std::string* bad) {
  std::vector<KeyStroke> keys;
  std::size_t at = 0;
  while ((at = text.find_first_not_of(' ', at)) != std::string_view::npos) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    const std::string_view word = text.substr(at, end - at);
    const std::optional<KeyStroke> key = parse_key(word);
    if (!key) {
      if (bad != nullptr) *bad = std::string(word);
      return std::nullopt;
    }
    keys.push_back(*key);
    at = end;
  }
  if (keys.empty()) return std::nullopt;
  return keys;
}

}  // namespace vcl

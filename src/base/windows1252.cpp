#include "base/windows1252.h"

#include <array>

#include "base/utf8.h"

namespace {

// The characters of the bytes 0x80..0x9f; the unassigned ones are the C1 controls.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The length of the text's first run of ASCII bytes from `from`, which every code page
// here writes as they are.
std::size_t ascii_run(std::string_view text, std::size_t from) {
  std::size_t i = from;
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  return i - from;
}

}  // namespace

bool unassigned_ansi(unsigned char byte) {
  return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

char32_t ansi_code_point(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : byte;
}

std::optional<unsigned char> ansi_byte(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<unsigned char>(code);
  for (std::size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == code) return static_cast<unsigned char>(0x80 + i);
  return std::nullopt;
}

void append_ansi_as_utf8(std::string& out, std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t run = ascii_run(text, i);
    out.append(text, i, run);
    i += run;
    if (i < text.size()) append_utf8(out, ansi_code_point(static_cast<unsigned char>(text[i++])));
  }
}

std::string ansi_to_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  append_ansi_as_utf8(out, text);
  return out;
}

namespace {

// The UTF-8 text in Windows-1252; '?' for what it cannot hold, or nothing at the first
// such character when `exact`.
std::optional<std::string> to_ansi(std::string_view text, bool exact) {
  if (ascii_run(text, 0) == text.size()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = utf8_length(text, i);
    const std::optional<unsigned char> byte =
        n == 0 ? std::nullopt : ansi_byte(utf8_code(text, i, n));
    if (!byte && exact) return std::nullopt;
    out.push_back(byte ? static_cast<char>(*byte) : '?');
    i += n == 0 ? 1 : n;
  }
  return out;
}

}  // namespace

std::string utf8_to_ansi(std::string_view text) {
  return *to_ansi(text, false);
}

std::optional<std::string> utf8_to_ansi_exact(std::string_view text) {
  return to_ansi(text, true);
}

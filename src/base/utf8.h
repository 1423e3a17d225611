// UTF-8 text: where it is well formed, its characters, its first n characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The length of the well-formed UTF-8 sequence at byte i of the text (1 to 4), 0 when
// none starts there: a stray continuation byte, an overlong form, a surrogate, a code
// beyond U+10FFFF or a sequence cut short.
std::size_t utf8_length(std::string_view text, std::size_t i);
// The code point of the well-formed sequence of n bytes at byte i.
char32_t utf8_code(std::string_view text, std::size_t i, std::size_t n);
// Appends the UTF-8 bytes of a code point.
void append_utf8(std::string& out, char32_t code);
// The byte offset of the first byte that is not well-formed UTF-8, or npos.
std::size_t invalid_utf8_at(std::string_view text);
// Well-formed UTF-8 cut to its first n characters.
std::string utf8_prefix(std::string_view text, int n);

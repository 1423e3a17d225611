// Windows-1252, the single-byte code page of the program's texts (report lines, the
// archives' names, what the windows show), and its conversions to and from UTF-8.
// The five bytes the code page leaves unassigned, 0x81, 0x8d, 0x8f, 0x90 and 0x9d, stand
// for the C1 control characters of the same codes, so that every byte is a character
// and every text goes to UTF-8 and back unchanged (texts shown on one line escape them,
// as they do every control character: base/escaped_text.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

// True for the five bytes Windows-1252 assigns no character to.
bool unassigned_ansi(unsigned char byte);
// The character of a byte.
char32_t ansi_code_point(unsigned char byte);
// The byte of a character, or nothing when Windows-1252 cannot hold it.
std::optional<unsigned char> ansi_byte(char32_t code);

// UTF-8 text of Windows-1252 text.
std::string ansi_to_utf8(std::string_view text);
// The same, appended to `out`.
void append_ansi_as_utf8(std::string& out, std::string_view text);
// Windows-1252 text of UTF-8 text; a character it cannot hold, and each byte that is not
// well-formed UTF-8, becomes '?'.
std::string utf8_to_ansi(std::string_view text);
// Windows-1252 text of UTF-8 text, or nothing when the text is not well-formed UTF-8 or
// holds a character that Windows-1252 cannot hold.
std::optional<std::string> utf8_to_ansi_exact(std::string_view text);

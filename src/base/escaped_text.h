// Text from outside the program (a file's name, a value read from a file) shown on one
// line of a report, a message or the script driver's output: its control characters
// written as escapes, so that it can never make a line of its own nor move a
// terminal's cursor or clear its screen. The escapes are those of the script driver's
// dump strings: \\, \n, \r, \t, and \xNN (NN the byte in two lower-case hex digits)
// for the other control bytes.
#pragma once

#include <string>
#include <string_view>

// Bytes of any kind (a path, UTF-8 text): \\ and the control bytes escaped, every
// other byte as it is.
std::string escaped_bytes(std::string_view bytes);
// Windows-1252 text: \\, the control bytes and the five bytes Windows-1252 leaves
// unassigned, which are C1 controls (0x81, 0x8d, 0x8f, 0x90, 0x9d), escaped; and the
// double quotes too when `escape_quote`. The result is Windows-1252 text.
std::string escaped_ansi(std::string_view ansi_text, bool escape_quote = false);
// UTF-8 text: \\, the control bytes and the C1 controls (U+0080 to U+009F, written
// \xNN with NN their code) escaped; and the double quotes too when `escape_quote`.
std::string escaped_utf8(std::string_view utf8_text, bool escape_quote = false);

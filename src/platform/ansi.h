// Conversion between the program's single-byte Windows-1252 texts and Qt's strings.
#pragma once

#include <QString>
#include <string>

namespace vcl {

// The characters are those of base/windows1252.h (its five unassigned bytes are the C1
// controls of the same codes).
QString from_ansi(const std::string& text);
// Characters that Windows-1252 cannot hold become '?'.
std::string to_ansi(const QString& text);
// A dump string: the text in UTF-8 between double quotes, with \" and \\ escaped and
// every control character written as an escape (\n, \r, \t, else \xNN with NN the
// byte in two lower-case hex digits), so that a text can never make a line of its own.
std::string quoted(const std::string& ansi_text);
// A UTF-8 text as a dump string: between double quotes, \" and \\ escaped, and every
// control character as its escape (\n, \r, \t, \xNN; NN for a C1 control its code).
std::string quoted_utf8(const std::string& utf8_text);
// A text for a line of the script driver's output (a message, an error): the text in
// UTF-8 with \\ and every control character escaped as in a dump string (a double
// quote stays as it is), so that it can never make a line of its own.
std::string escaped(const std::string& ansi_text);
// A path of bytes for a line of the script driver's output: \\ and the control bytes
// (0x00-0x1f, 0x7f) escaped as in a dump string, every other byte as it is, so that
// the line names the file byte for byte.
std::string escaped_path(const std::string& path);

}  // namespace vcl

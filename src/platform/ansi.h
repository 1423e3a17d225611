// Conversion between the program's single-byte Windows-1252 texts and Qt's strings.
#pragma once

#include <QString>
#include <string>

namespace vcl {

QString from_ansi(const std::string& text);
// Characters that Windows-1252 cannot hold become '?'.
std::string to_ansi(const QString& text);
// A dump string: the text in UTF-8 between double quotes, with \" and \\ escaped.
std::string quoted(const std::string& ansi_text);

}  // namespace vcl

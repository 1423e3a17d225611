#include "platform/ansi.h"

#include "base/escaped_text.h"
#include "base/windows1252.h"

namespace vcl {
namespace {

// The Windows-1252 text in UTF-8 with its backslashes, its control characters and,
// when asked, its double quotes escaped.
std::string escape_ansi(const std::string& ansi_text, bool escape_quote) {
  return ansi_to_utf8(escaped_ansi(ansi_text, escape_quote));
}

}  // namespace

QString from_ansi(const std::string& text) {
  QString out;
  out.reserve(static_cast<qsizetype>(text.size()));
  for (unsigned char c : text) out.append(QChar(static_cast<char16_t>(ansi_code_point(c))));
  return out;
}

std::string to_ansi(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (QChar qc : text) out.push_back(static_cast<char>(ansi_byte(qc.unicode()).value_or('?')));
  return out;
}

std::string quoted(const std::string& ansi_text) {
  return "\"" + escape_ansi(ansi_text, true) + "\"";
}

std::string quoted_utf8(const std::string& utf8_text) {
  // A C1 control (U+0080 to U+009F) is written by its code, as the dump writes one.
  return "\"" + escaped_utf8(utf8_text, true) + "\"";
}

std::string escaped(const std::string& ansi_text) {
  return escape_ansi(ansi_text, false);
}

std::string escaped_path(const std::string& path) {
  return escaped_bytes(path);
}

}  // namespace vcl

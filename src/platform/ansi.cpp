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
  static const char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (std::size_t i = 0; i < utf8_text.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8_text[i]);
    unsigned code = c;
    // A C1 control (U+0080 to U+009F) is written by its code, as the dump writes one.
    if (c == 0xC2 && i + 1 < utf8_text.size()) {
      const auto next = static_cast<unsigned char>(utf8_text[i + 1]);
      if (next >= 0x80 && next <= 0x9F) {
        code = next;
        ++i;
      }
    }
    if (code == '"' || code == '\\') {
      out += '\\';
      out += static_cast<char>(code);
    } else if (code == '\n') {
      out += "\\n";
    } else if (code == '\r') {
      out += "\\r";
    } else if (code == '\t') {
      out += "\\t";
    } else if (code < 0x20 || code == 0x7F || (code >= 0x80 && code <= 0x9F && code != c)) {
      out += "\\x";
      out += kHex[code >> 4];
      out += kHex[code & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string escaped(const std::string& ansi_text) {
  return escape_ansi(ansi_text, false);
}

std::string escaped_path(const std::string& path) {
  return escaped_bytes(path);
}

}  // namespace vcl

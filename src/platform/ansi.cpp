#include "platform/ansi.h"

#include "report/escaped_text.h"

namespace vcl {
namespace {

// Windows-1252 code points of the bytes 0x80..0x9F; 0 where the byte is unused.
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The UTF-8 bytes of a character of the Basic Multilingual Plane.
void append_utf8(std::string& out, char16_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

// The Windows-1252 text in UTF-8 with its backslashes, its control characters and,
// when asked, its double quotes escaped.
std::string escape_ansi(const std::string& ansi_text, bool escape_quote) {
  const std::string escaped = escaped_ansi(ansi_text, escape_quote);
  std::string out;
  out.reserve(escaped.size());
  for (char ch : escaped) {
    const auto c = static_cast<unsigned char>(ch);
    append_utf8(out, c >= 0x80 && c <= 0x9F ? kHigh[c - 0x80] : char16_t{c});
  }
  return out;
}

}  // namespace

QString from_ansi(const std::string& text) {
  QString out;
  out.reserve(static_cast<qsizetype>(text.size()));
  for (unsigned char c : text) {
    if (c >= 0x80 && c <= 0x9F && kHigh[c - 0x80] != 0)
      out.append(QChar(kHigh[c - 0x80]));
    else
      out.append(QChar(static_cast<char16_t>(c)));
  }
  return out;
}

std::string to_ansi(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (QChar qc : text) {
    char16_t u = qc.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      out.push_back(static_cast<char>(u));
      continue;
    }
    char mapped = '?';
    for (int i = 0; i < 32; ++i)
      if (kHigh[i] != 0 && kHigh[i] == u) mapped = static_cast<char>(0x80 + i);
    out.push_back(mapped);
  }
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

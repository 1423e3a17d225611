#include "base/escaped_text.h"

#include "base/windows1252.h"

namespace {

void append_hex_escape(std::string& out, unsigned char c) {
  static const char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[c >> 4];
  out += kHex[c & 0xF];
}

// Appends the escape of byte c when it is a backslash, a double quote (when
// `escape_quote`) or a control byte (0x00-0x1f, 0x7f); returns whether it did.
bool append_escape(std::string& out, unsigned char c, bool escape_quote) {
  if (c == '\\' || (escape_quote && c == '"')) {
    out += '\\';
    out += static_cast<char>(c);
  } else if (c == '\n') {
    out += "\\n";
  } else if (c == '\r') {
    out += "\\r";
  } else if (c == '\t') {
    out += "\\t";
  } else if (c < 0x20 || c == 0x7F) {
    append_hex_escape(out, c);
  } else {
    return false;
  }
  return true;
}

}  // namespace

std::string escaped_bytes(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes)
    if (!append_escape(out, static_cast<unsigned char>(ch), false)) out += ch;
  return out;
}

std::string escaped_utf8(std::string_view utf8_text, bool escape_quote) {
  std::string out;
  out.reserve(utf8_text.size());
  for (std::size_t i = 0; i < utf8_text.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8_text[i]);
    // A C1 control is two bytes, 0xc2 and its code.
    const auto next = i + 1 < utf8_text.size() ? static_cast<unsigned char>(utf8_text[i + 1]) : 0;
    if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
      append_hex_escape(out, next);
      ++i;
    } else if (!append_escape(out, c, escape_quote)) {
      out += utf8_text[i];
    }
  }
  return out;
}

std::string escaped_ansi(std::string_view ansi_text, bool escape_quote) {
  std::string out;
  out.reserve(ansi_text.size());
  for (char ch : ansi_text) {
    const auto c = static_cast<unsigned char>(ch);
    if (append_escape(out, c, escape_quote)) continue;
    if (unassigned_ansi(c))
      append_hex_escape(out, c);
    else
      out += ch;
  }
  return out;
}

// Text from outside shown on one line: control characters as the dump escapes them.
#include "base/escaped_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(EscapedText, ControlCharactersBecomeTheDumpsEscapes) {
  struct Case {
    std::string text, bytes, ansi, ansi_quoted;
  } cases[] = {
      {"rete.csv", "rete.csv", "rete.csv", "rete.csv"},
      {"a\x1b[2Jb", "a\\x1b[2Jb", "a\\x1b[2Jb", "a\\x1b[2Jb"},
      {"a\nb\rc\td\x7f", "a\\nb\\rc\\td\\x7f", "a\\nb\\rc\\td\\x7f", "a\\nb\\rc\\td\\x7f"},
      {std::string("x\0y", 3), "x\\x00y", "x\\x00y", "x\\x00y"},
      {"c:\\dir \"q\"", "c:\\\\dir \"q\"", "c:\\\\dir \"q\"", "c:\\\\dir \\\"q\\\""},
      // Windows-1252 letters stay; its five unassigned bytes are C1 controls.
      {"\xe8\x80\x81\x8d\x8f\x90\x9d\x9b", "\xe8\x80\x81\x8d\x8f\x90\x9d\x9b",
       "\xe8\x80\\x81\\x8d\\x8f\\x90\\x9d\x9b", "\xe8\x80\\x81\\x8d\\x8f\\x90\\x9d\x9b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(escaped_bytes(c.text), c.bytes) << c.text;
    EXPECT_EQ(escaped_ansi(c.text), c.ansi) << c.text;
    EXPECT_EQ(escaped_ansi(c.text, true), c.ansi_quoted) << c.text;
  }
}

// UTF-8 text: a C1 control is its two bytes, escaped by its code; a lone byte of that
// range, a 0xc2 that ends the text and other characters stay as they are.
TEST(EscapedText, Utf8TextEscapesItsC1ControlsByCode) {
  struct Case {
    std::string text, plain, quoted;
  } cases[] = {
      {"a\tb\x1b\\", "a\\tb\\x1b\\\\", "a\\tb\\x1b\\\\"},
      {"\"q\"", "\"q\"", "\\\"q\\\""},
      {"\xc2\x85|\xc2\x9f|\xc2\xa0|\xc3\xa8", "\\x85|\\x9f|\xc2\xa0|\xc3\xa8",
       "\\x85|\\x9f|\xc2\xa0|\xc3\xa8"},
      {"\x85 \xc2", "\x85 \xc2", "\x85 \xc2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(escaped_utf8(c.text), c.plain) << c.text;
    EXPECT_EQ(escaped_utf8(c.text, true), c.quoted) << c.text;
  }
}

}  // namespace

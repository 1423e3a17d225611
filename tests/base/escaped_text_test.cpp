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

}  // namespace

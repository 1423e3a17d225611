// One Windows-1252 table for every text of the program, and the UTF-8 it reads.
#include "base/windows1252.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/utf8.h"

namespace {

// Every byte is one character and comes back from UTF-8 unchanged; the five unassigned
// bytes are the C1 controls of the same codes.
TEST(Windows1252, EveryByteGoesToUtf8AndBack) {
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(utf8_to_ansi(ansi_to_utf8(one)), one) << b;
    EXPECT_EQ(utf8_to_ansi_exact(ansi_to_utf8(one)), std::optional<std::string>(one)) << b;
  }
  EXPECT_EQ(ansi_to_utf8("\x80\x81\x9d\x9f\xa0\xe8"),
            "\xE2\x82\xAC\xC2\x81\xC2\x9D\xC5\xB8\xC2\xA0\xC3\xA8");
  for (unsigned char b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
    EXPECT_TRUE(unassigned_ansi(b));
    EXPECT_EQ(ansi_code_point(b), char32_t{b});
  }
  EXPECT_FALSE(unassigned_ansi(0x80));
  EXPECT_FALSE(unassigned_ansi(0x9F));
}

// What Windows-1252 cannot hold, and bytes that are not UTF-8, become '?' (one for each
// byte), or refuse the whole text when it must be exact.
TEST(Windows1252, WhatItCannotHoldIsAQuestionMarkOrRefused) {
  const struct {
    const char* what;
    std::string utf8, ansi;
  } cases[] = {
      {"greek alpha", "pompa \xCE\xB1", "pompa ?"},
      {"square root", "\xE2\x88\x9A", "?"},
      {"beyond the plane", "\xF0\x9F\x98\x80!", "?!"},
      {"overlong", "\xC0\xAE", "??"},
      {"cut short", "a\xE2\x82", "a??"},
      {"surrogate", "\xED\xA0\x80", "???"},
      {"stray continuation", "\x80x", "?x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8_to_ansi(c.utf8), c.ansi) << c.what;
    EXPECT_EQ(utf8_to_ansi_exact(c.utf8), std::nullopt) << c.what;
  }
  EXPECT_EQ(utf8_to_ansi_exact("Tubo \xC3\x98 20 \xE2\x82\xAC"), "Tubo \xD8 20 \x80");
}

TEST(Utf8, PrefixesAndTheFirstFault) {
  EXPECT_EQ(invalid_utf8_at("caff\xC3\xA8"), std::string::npos);
  EXPECT_EQ(invalid_utf8_at("ab\xC3"), 2u);
  EXPECT_EQ(invalid_utf8_at("a\xF4\x90\x80\x80"), 1u);  // beyond U+10FFFF
  EXPECT_EQ(utf8_prefix("\xC3\xA8\xE2\x82\xAC\xF0\x9F\x98\x80z", 3),
            "\xC3\xA8\xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_EQ(utf8_prefix("a\xFF\xFFz", 3), "a\xFF\xFF");
  std::string out;
  for (char32_t c : {U'a', U'\u00E8', U'\u20AC', U'\U0001F600'}) append_utf8(out, c);
  EXPECT_EQ(out, "a\xC3\xA8\xE2\x82\xAC\xF0\x9F\x98\x80");
}

}  // namespace

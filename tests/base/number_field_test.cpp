/*
 * read_number takes the leading number of a text, with a point or a comma as its decimal
 * separator, and gives 0 where no number starts. The readings are checked twice, the second time
 * under an Italian numeric locale, and must come out the same.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "base/number_field.h"

namespace {

// A comma is a decimal separator as the point is; a number holds one separator.
void expect_readings() {
  struct Case {
    const char* text;
    double expected;
  } cases[] = {
      {"20", 20},          {"  0.5", 0.5},    {"-3.25", -3.25},
      {"+7", 7},           {"1e3", 1000},     {"2.5E-2", 0.025},
      {".5", 0.5},         {"5.", 5},         {"", 0},
      {"   ", 0},          {"abc", 0},        {"12abc", 12},
      {"1e", 1},           {"1e+", 1},        {"-", 0},
      {"1e308", 1e308},    {"1e999", 0},      {"4.5 ", 4.5},
      {"     250.0", 250}, {"2,5", 2.5},      {"0,8", 0.8},
      {",5", 0.5},         {"-1,25e2", -125}, {"5,", 5},
      {"250,7", 250.7},    {"1,2,3", 1.2},    {"1.234,5", 1.234},
      {"1,5.3", 1.5},      {",", 0},          {"-,e3", 0},
      {"1,e2", 100},
  };
  // Reading stops where the number can no longer continue. "1,2,3" stops at the second separator,
  // giving 1.2, and "1e" drops its incomplete exponent, giving 1. "1e999" overflows and gives 0.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(read_number(c.text), c.expected) << c.text;
}

}  // namespace

TEST(ReadNumber, DecimalPointAndCommaNumbers) {
  expect_readings();
}

TEST(ReadNumber, SameUnderAnItalianLocale) {
  // If the full Italian locale is missing, only the numeric category is tried; if neither exists,
  // the readings run in the current locale.
  const char* it = std::setlocale(LC_ALL, "it_IT.UTF-8");
  if (it == nullptr) it = std::setlocale(LC_NUMERIC, "it_IT");
  expect_readings();
  // Resetting to "C" keeps later tests from running under the Italian locale.
  std::setlocale(LC_ALL, "C");
}

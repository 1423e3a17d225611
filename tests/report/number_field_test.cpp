#include <gtest/gtest.h>

#include <clocale>

#include "report/number_field.h"

namespace {

void expect_readings() {
  struct Case {
    const char* text;
    double expected;
  } cases[] = {
      {"20", 20},       {"  0.5", 0.5},    {"-3.25", -3.25},    {"+7", 7},
      {"1e3", 1000},    {"2.5E-2", 0.025}, {".5", 0.5},         {"5.", 5},
      {"", 0},          {"   ", 0},        {"abc", 0},          {"12abc", 12},
      {"1,5", 1},       {"1e", 1},         {"1e+", 1},          {"-", 0},
      {"1e308", 1e308}, {"1e999", 0},      {"     250.0", 250}, {"4.5 ", 4.5},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(read_number(c.text), c.expected) << c.text;
}

}  // namespace

TEST(ReadNumber, DecimalPointNumbers) {
  expect_readings();
}

TEST(ReadNumber, SameUnderAnItalianLocale) {
  const char* it = std::setlocale(LC_ALL, "it_IT.UTF-8");
  if (it == nullptr) it = std::setlocale(LC_NUMERIC, "it_IT");
  expect_readings();
  std::setlocale(LC_ALL, "C");
}

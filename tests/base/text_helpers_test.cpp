#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/arithmetic.h"
#include "base/text_helpers.h"

namespace {

struct FigureCase {
  double x;
  int width, decimals;
  const char* expected;
};

}  // namespace

TEST(Power, CasesInOrder) {
  struct Case {
    double base, exponent, expected;
  } cases[] = {{0, 0, 1},  {0, 3, 0},      {2, 0.5, std::sqrt(2.0)}, {-2, 3, -8},
               {-2, 2, 4}, {10, -2, 0.01}, {20, 4, 160000}};
  for (const auto& c : cases)
    EXPECT_NEAR(power(c.base, c.exponent), c.expected, 1e-12 * std::fabs(c.expected) + 1e-15)
        << c.base << "^" << c.exponent;
  EXPECT_THROW(power(-2, 0.5), ArithmeticError);
}

TEST(Log10, ExtendedPrecisionAndFaults) {
  EXPECT_DOUBLE_EQ(wgen::log10(1000.0), 3.0);
  EXPECT_DOUBLE_EQ(wgen::log10(0.001), -3.0);
  EXPECT_THROW(wgen::log10(0.0), ArithmeticError);
  EXPECT_THROW(wgen::log10(-1.0), ArithmeticError);
}

TEST(CutText, FirstNCharacters) {
  EXPECT_EQ(cut_text("ABCDEF", 3), "ABC");
  EXPECT_EQ(cut_text("ABCDEF", 6), "ABCDEF");
  EXPECT_EQ(cut_text("ABCDEF", 60), "ABCDEF");
  EXPECT_EQ(cut_text("ABCDEF", 0), "");
  EXPECT_EQ(cut_text("ABCDEF", -4), "");
  EXPECT_EQ(cut_text(std::string(200, 'a'), 150).size(), 130u);
}

TEST(FormatFixed, WidthsDecimalsAndSigns) {
  const FigureCase cases[] = {
      {998.2, 10, 1, "     998.2"},
      {-3.14159, 10, 3, "    -3.142"},
      {12345678901.5, 10, 1, "12345678901.5"},
      {1234.4, 10, 0, "      1234"},
      {0.442096, 10, 3, "     0.442"},
      {8877.6, 10, 0, "      8878"},
      // A negative value keeps its minus sign when it rounds to zero; zero has none.
      {-0.00001, 10, 1, "      -0.0"},
      {-0.4, 6, 0, "    -0"},
      {-0.0, 5, 2, " 0.00"},
      {0.00001, 10, 1, "       0.0"},
      {5.0, 7, 1, "    5.0"},
      {7.5, 0, 2, "7.50"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_fixed(c.x, c.width, c.decimals), c.expected) << c.x;
}

TEST(FormatFixed, NonFiniteValuesAreFaults) {
  EXPECT_THROW(format_fixed(std::numeric_limits<double>::infinity(), 10, 1), ArithmeticError);
  EXPECT_THROW(format_fixed(std::nan(""), 10, 1), ArithmeticError);
}

TEST(FormatFitted, FewerDecimalsThenExponentNeverCut) {
  const FigureCase cases[] = {
      {998.2, 10, 1, "     998.2"},
      {123456.789, 9, 3, "123456.79"},
      {123456.7, 6, 1, "123457"},
      {12345678.9, 7, 1, "1.2e+07"},
      {1234567.8, 6, 1, " 1e+06"},
      {1234567.8, 8, 1, " 1234568"},
      {123456789.0, 8, 1, "1.23e+08"},
      {-9.9e120, 10, 1, "-9.90e+120"},
      {99999.96, 7, 1, " 100000"},
      {99999.96, 5, 1, "1e+05"},
      // Only when one digit and its exponent do not fit is the text wider.
      {-1e300, 5, 1, "-1e+300"},
      {-0.00001, 6, 1, "  -0.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_fitted(c.x, c.width, c.decimals), c.expected) << c.x;
  EXPECT_THROW(format_fitted(std::nan(""), 10, 1), ArithmeticError);
}

TEST(CheckedArithmetic, DivisionByZeroAndOverflow) {
  EXPECT_DOUBLE_EQ(checked_div(1, 4), 0.25);
  EXPECT_THROW(checked_div(1, 0), ArithmeticError);
  EXPECT_THROW(checked_div(0, 0), ArithmeticError);
  EXPECT_THROW(checked_div(1e308, 1e-308), ArithmeticError);
  EXPECT_THROW(checked_sqrt(-1), ArithmeticError);
}

TEST(FormatInt, RightAligned) {
  EXPECT_EQ(format_int(30, 3), " 30");
  EXPECT_EQ(format_int(1234, 3), "1234");
  EXPECT_EQ(pad_cut("ab", 4), "ab  ");
  EXPECT_EQ(pad_cut("abcdef", 4), "abcd");
}

TEST(Trimmed, SpacesAndTabsOrTheBlanksGiven) {
  EXPECT_EQ(trimmed(" \t a b\t "), "a b");
  EXPECT_EQ(trimmed(" \t "), "");
  EXPECT_EQ(trimmed(""), "");
  EXPECT_EQ(trimmed("\t a \t", " "), "\t a \t");
  EXPECT_EQ(trimmed("  a b  ", " "), "a b");
  EXPECT_EQ(trimmed("\na\n"), "\na\n");
}

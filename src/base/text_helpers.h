// Small text and number routines shared by every unit.
#pragma once

#include <string>
#include <string_view>

// The widest line of text the program writes: a report line holds at most 130 characters,
// and every text it cuts is first limited to them.
inline constexpr int REPORT_LINE_WIDTH = 130;

// The helpers live in namespace wgen so that log10 does not clash with the C library's;
// write wgen::log10 for the decimal logarithm.

namespace wgen {

// Decimal logarithm, ln x / ln 10 in extended precision. x <= 0 raises ArithmeticError.
double log10(double x);
// base ^ exponent: 1 when exponent is 0, 0 when base is 0, e^(exponent ln base) for a
// positive base; a negative base with a whole exponent takes the sign of (-1)^exponent.
// A negative base with a fractional exponent raises ArithmeticError.
double power(double base, double exponent);
// The text limited to REPORT_LINE_WIDTH (130) characters, then to its first n characters (n <= 0:
// empty).
std::string cut_text(std::string_view text, int n);
// x in fixed-point notation with `decimals` digits after a point, right-aligned in at
// least `width` characters, never cut. A negative x keeps its minus sign even when it
// rounds to zero (-0.04 with 1 decimal is "-0.0"); zero, of either sign, has none.
// A non-finite x raises ArithmeticError.
std::string format_fixed(double x, int width, int decimals);
// x right-aligned in `width` characters without ever being cut: fixed-point with
// `decimals` digits when that fits, else with fewer decimals, else in exponent form
// with the most significant digits that fit ("1.2346e+05"). Only when even one digit
// and its exponent are wider is the text wider than `width`. A non-finite x raises
// ArithmeticError.
std::string format_fitted(double x, int width, int decimals);
// A whole number right-aligned in at least `width` characters.
std::string format_int(long long value, int width);
// The shortest text that reads back as the same double ("5000", "0.1", "1e+300").
std::string exact_number(double x);
// The same, appended to `out`.
void append_exact_number(std::string& out, double x);
// The same figure for a person to read: without an exponent ("100000", not "1e+05")
// unless that would take more than 21 characters.
std::string plain_number(double x);
// The text padded with blanks on the right, then cut, to exactly n characters.
std::string pad_cut(std::string_view text, int n);
// The text without the blanks at its ends: spaces and tabs, or the characters of
// `blanks` when given. The view is into `text`.
std::string_view trimmed(std::string_view text, std::string_view blanks = " \t");

}  // namespace wgen

using wgen::append_exact_number;
using wgen::cut_text;
using wgen::exact_number;
using wgen::format_fitted;
using wgen::format_fixed;
using wgen::format_int;
using wgen::pad_cut;
using wgen::plain_number;
using wgen::power;
using wgen::trimmed;

// The text of a tick label: the tick's value with the decimals its axis step needs.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "base/arithmetic.h"
#include "base/text_helpers.h"
#include "plot/line_chart.h"

namespace {

// A label longer than this is written with an exponent when that is shorter.
inline constexpr std::size_t kLabelChars = 7;

// The power of ten at or below x > 0.
int decade_of(double x) {
  int d = static_cast<int>(std::floor(std::log10(x)));
  if (std::pow(10.0, d) > x) --d;
  if (std::pow(10.0, d + 1) <= x) ++d;
  return d;
}

// Decimals of a label that is not a whole number, by the axis step: one more digit
// for each decade below 0.1, from 2 for steps of 0.1 up to 1; one for the step 2.5.
int label_decimals(double step) {
  if (step >= 1) return step == std::trunc(step) ? 0 : 1;
  if (step >= 0.1) return 2;
  if (step >= 0.01) return 3;
  if (step >= 0.001) return 4;
  if (step >= 0.0001) return 5;
  if (step >= 0.00001) return 6;
  if (step >= 0.000001) return 7;
  return 8;
}

// Removes the zeros that end the decimals of a number text, and the point when no
// decimal is left ("2.50" -> "2.5", "3.00" -> "3").
void drop_trailing_zeros(std::string& text) {
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return;
  std::size_t end = text.size();
  while (end > point + 1 && text[end - 1] == '0') --end;
  if (end == point + 1) --end;
  text.resize(end);
}

// The value in exponent form ("2.5e+07"), with the digits that tell apart values
// one step apart.
std::string exponent_text(double value, double step) {
  const int step_decade = decade_of(step);
  const double mantissa = step / std::pow(10.0, step_decade);
  int digits =
      decade_of(std::fabs(value)) - step_decade + (mantissa == std::round(mantissa) ? 0 : 1);
  digits = std::clamp(digits, 0, 15);
  char buf[64];
  auto [end, ec] =
      std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, digits);
  if (ec != std::errc()) throw ArithmeticError(kOverflow);
  std::string text(buf, end);
  const std::size_t e = text.find('e');
  std::string digits_part = text.substr(0, e);
  drop_trailing_zeros(digits_part);
  return digits_part + text.substr(e);
}

}  // namespace

std::string chart_label_text(double step, double value) {
  if (checked(value) == 0) return "0";
  const int decimals = std::fabs(value) >= 999999 ? 0 : label_decimals(step);
  std::string text = format_fixed(value, 0, decimals);
  drop_trailing_zeros(text);
  // A value that reads as zero is written without a sign.
  if (text.find_first_not_of("-0") == std::string::npos) return "0";
  if (text.size() > kLabelChars) {
    std::string short_form = exponent_text(value, step);
    if (short_form.size() < text.size()) text = std::move(short_form);
  }
  return text;
}

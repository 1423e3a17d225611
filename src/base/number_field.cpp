#include "base/number_field.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

bool is_separator(char c) {
  return c == '.' || c == ',';
}

// Length of the longest beginning of s that is a decimal number: sign, digits, an
// optional separator (point or comma) with digits, an optional exponent. 0 when s
// starts with none.
std::size_t number_prefix(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && is_digit(s[i])) ++i, ++digits;
  if (i < s.size() && is_separator(s[i])) {
    std::size_t j = i + 1;
    std::size_t fraction = 0;
    while (j < s.size() && is_digit(s[j])) ++j, ++fraction;
    if (digits + fraction > 0) {
      i = j;
      digits += fraction;
    }
  }
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    std::size_t exponent = 0;
    while (j < s.size() && is_digit(s[j])) ++j, ++exponent;
    if (exponent > 0) i = j;
  }
  return i;
}

}  // namespace

double read_number(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
  std::string_view s = text.substr(start);
  std::size_t n = number_prefix(s);
  if (n == 0) return 0.0;
  std::string_view number = s.substr(0, n);
  bool negative = false;
  if (number[0] == '+' || number[0] == '-') {
    negative = number[0] == '-';
    number.remove_prefix(1);
  }
  // from_chars reads a point and does not take a leading one: "0" in front keeps the value.
  std::string digits(number);
  std::replace(digits.begin(), digits.end(), ',', '.');
  if (digits[0] == '.') digits.insert(0, 1, '0');
  double value = 0.0;
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  (void)ptr;
  if (ec == std::errc::result_out_of_range) {
    // A number beyond the range of a double (too large or too small) reads as 0.
    return 0.0;
  }
  if (ec != std::errc() || !std::isfinite(value)) return 0.0;
  return negative ? -value : value;
}

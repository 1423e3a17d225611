#include "base/text_helpers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "base/arithmetic.h"

namespace wgen {

double log10(double x) {
  if (!(x > 0.0)) throw ArithmeticError(x == 0.0 ? kDivisionByZero : kInvalidOperation);
  long double r = std::log(static_cast<long double>(x)) / std::log(10.0L);
  return checked(static_cast<double>(r));
}

double power(double base, double exponent) {
  if (exponent == 0.0) return 1.0;
  if (base == 0.0) return 0.0;
  if (base > 0.0) {
    long double r =
        std::exp(static_cast<long double>(exponent) * std::log(static_cast<long double>(base)));
    return checked(static_cast<double>(r));
  }
  if (exponent != std::trunc(exponent)) throw ArithmeticError(kInvalidOperation);
  double magnitude = power(-base, exponent);
  bool odd = std::fmod(std::fabs(exponent), 2.0) == 1.0;
  return odd ? -magnitude : magnitude;
}

std::string cut_text(std::string_view text, int n) {
  std::string_view limited = text.substr(0, REPORT_LINE_WIDTH);
  if (n <= 0) return {};
  if (static_cast<std::size_t>(n) < limited.size()) return std::string(limited.substr(0, n));
  return std::string(limited);
}

std::string format_fixed(double x, int width, int decimals) {
  checked(x);
  if (decimals < 0) decimals = 0;
  if (decimals > 100) decimals = 100;
  // Zero of either sign is not negative: it is written without a minus sign. Every
  // negative value keeps its minus, also one that rounds to zero ("-0.0").
  if (x == 0.0) x = 0.0;
  char buf[512];  // the largest double has 309 digits before the point
  // to_chars writes a point whatever the locale (the windowing system sets the
  // user's locale, and an Italian desktop would otherwise give a comma).
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
  if (ec != std::errc()) throw ArithmeticError(kOverflow);
  std::string text(buf, end);
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string format_fitted(double x, int width, int decimals) {
  for (int d = std::max(decimals, 0); d >= 0; --d) {
    std::string text = format_fixed(x, width, d);
    if (static_cast<int>(text.size()) <= width) return text;
  }
  char buf[64];
  std::to_chars_result written{};
  for (int digits = 16; digits >= 0; --digits) {
    written = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, digits);
    if (written.ptr - buf <= width) break;
  }
  std::string text(buf, written.ptr);
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string format_int(long long value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string exact_number(double x) {
  std::string out;
  append_exact_number(out, x);
  return out;
}

void append_exact_number(std::string& out, double x) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, x);
  if (ec == std::errc()) out.append(buffer, end);
}

std::string plain_number(double x) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed);
  return ec == std::errc() && end - buffer <= 21 ? std::string(buffer, end) : exact_number(x);
}

std::string pad_cut(std::string_view text, int n) {
  if (n <= 0) return {};
  std::string s(text.substr(0, static_cast<std::size_t>(n)));
  s.resize(static_cast<std::size_t>(n), ' ');
  return s;
}

std::string_view trimmed(std::string_view text, std::string_view blanks) {
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return text.substr(text.size());
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace wgen

// The number-field reader fed with arbitrary text: a finite number always, and, for a
// text that starts with a plain decimal number, the value the C library reads from it
// once every decimal comma is written as a point.
#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/number_field.h"
#include "reader_cases.h"

namespace {

bool plain_number_char(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == ',' || c == 'e' || c == 'E' || c == '+' ||
         c == '-';
}

}  // namespace

std::string number_field_case(std::string_view bytes) {
  const double value = read_number(bytes);
  if (!std::isfinite(value)) return "read_number gave a value that is not finite";
  // The reference: strtod in the C locale on the text after the blanks and tabs that
  // read_number skips. Forms strtod takes and a field does not (hexadecimal, inf, nan,
  // other white space) are left out of the comparison, and so are results out of range.
  std::size_t start = 0;
  while (start < bytes.size() && (bytes[start] == ' ' || bytes[start] == '\t')) ++start;
  // The field takes a comma as a point; strtod, in the C locale, only the point.
  std::string rest(bytes.substr(start));
  std::replace(rest.begin(), rest.end(), ',', '.');
  if (rest.empty() || !plain_number_char(rest[0])) return {};
  static const bool c_numbers = std::setlocale(LC_NUMERIC, "C") != nullptr;
  (void)c_numbers;
  errno = 0;
  char* end = nullptr;
  const double reference = std::strtod(rest.c_str(), &end);
  const std::size_t used = static_cast<std::size_t>(end - rest.c_str());
  if (errno == ERANGE || !std::isfinite(reference)) return {};
  for (std::size_t i = 0; i < used; ++i)
    if (!plain_number_char(rest[i])) return {};
  if (used == 0) {
    if (value != 0) return "a text with no number gave a number";
    return {};
  }
  if (value != reference || std::signbit(value) != std::signbit(reference))
    return "read_number differs from the C library on a plain decimal number";
  return {};
}

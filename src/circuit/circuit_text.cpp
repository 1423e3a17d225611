#include "circuit/circuit_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "base/text_helpers.h"

const char* csv_fault_text(CsvFault fault) {
  switch (fault) {
    case CsvFault::open_quote:
      return "virgolette non chiuse";
    case CsvFault::text_after_quote:
      return "testo dopo le virgolette di chiusura";
    case CsvFault::bare_quote:
      return "virgolette in un campo senza virgolette";
    case CsvFault::none:
      break;
  }
  return "";
}

std::optional<double> parse_decimal(std::string_view text) {
  text = trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  // Digits, a point, a sign and an exponent only: no "inf", "nan" or hexadecimal.
  for (char c : text)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  if (value != 0 && std::fabs(value) < std::numeric_limits<double>::min()) return std::nullopt;
  return value;
}

std::optional<long long> parse_whole(std::string_view text, long long low, long long high) {
  text = trimmed(text);
  if (text.empty() || text.size() > 18) return std::nullopt;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < low || value > high) return std::nullopt;
  return value;
}

std::string sentence_figure(double x, int decimals) {
  const std::string text = format_fitted(x, 12, decimals);
  return text.substr(text.find_first_not_of(' '));
}

std::string fittings_text(const std::vector<FittingCount>& fittings) {
  std::string out;
  for (const FittingCount& f : fittings) {
    if (!out.empty()) out += ';';
    out += f.code;
    out += '*';
    out += std::to_string(f.count);
  }
  return out;
}

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool is_code(std::string_view code) {
  if (code.empty() || code.size() > 15) return false;
  for (char c : code)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

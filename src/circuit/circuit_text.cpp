#include "circuit/circuit_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "base/text_helpers.h"

bool CsvRecords::next(std::vector<CsvField>& fields) {
  fields.clear();
  field_count_ = 0;
  filled_beyond_ = static_cast<std::size_t>(-1);
  if (failed() || at_ >= text_.size()) return false;
  record_offset_ = at_;
  while (true) {
    CsvField field{{}, at_};
    if (at_ < text_.size() && text_[at_] == '"') {
      const std::size_t open = at_++;
      while (true) {
        const std::size_t quote = text_.find('"', at_);
        if (quote == std::string_view::npos) {
          error_ = "virgolette non chiuse";
          error_offset_ = open;
          return false;
        }
        field.text.append(text_.substr(at_, quote - at_));
        at_ = quote + 1;
        if (at_ < text_.size() && text_[at_] == '"') {
          field.text.push_back('"');
          ++at_;
          continue;
        }
        break;
      }
      const bool ends = at_ >= text_.size() || text_[at_] == ',' || text_[at_] == '\n' ||
                        (text_[at_] == '\r' && (at_ + 1 == text_.size() || text_[at_ + 1] == '\n'));
      if (!ends) {
        error_ = "testo dopo le virgolette di chiusura";
        error_offset_ = at_;
        return false;
      }
    } else {
      const std::size_t end = text_.find_first_of(",\n", at_);
      std::size_t stop = end == std::string_view::npos ? text_.size() : end;
      std::size_t content_end = stop;
      if (stop < text_.size() && text_[stop] == '\n' && content_end > at_ &&
          text_[content_end - 1] == '\r')
        --content_end;
      if (stop == text_.size() && content_end > at_ && text_[content_end - 1] == '\r')
        --content_end;
      field.text.assign(text_.substr(at_, content_end - at_));
      at_ = stop;
    }
    if (field_count_++ < kept_)
      fields.push_back(std::move(field));
    else if (!field.text.empty() && filled_beyond_ == static_cast<std::size_t>(-1))
      filled_beyond_ = field.offset;
    if (at_ >= text_.size()) return true;
    if (text_[at_] == ',') {
      ++at_;
      continue;
    }
    if (text_[at_] == '\r') ++at_;
    if (at_ < text_.size()) ++at_;  // the line feed
    return true;
  }
}

TextPosition text_position(std::string_view text, std::size_t offset) {
  TextPosition p;
  if (offset > text.size()) offset = text.size();
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < offset; ++i)
    if (text[i] == '\n') {
      ++p.line;
      line_start = i + 1;
    }
  for (std::size_t i = line_start; i < offset; ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++p.column;
  return p;
}

TextPosition TextPositions::at(std::size_t offset) {
  if (offset > text_.size()) offset = text_.size();
  if (offset < offset_) return text_position(text_, offset);
  for (; offset_ < offset; ++offset_) {
    const char c = text_[offset_];
    if (c == '\n') {
      ++position_.line;
      position_.column = 1;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++position_.column;
    }
  }
  return position_;
}

namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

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

std::string exact_number(double x) {
  std::array<char, 32> buffer{};
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x);
  return ec == std::errc() ? std::string(buffer.data(), end) : std::string();
}

std::string sentence_figure(double x, int decimals) {
  const std::string text = format_fitted(x, 12, decimals);
  return text.substr(text.find_first_not_of(' '));
}

std::string csv_field(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

#include "base/csv_records.h"

#include <utility>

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
        if (quote == std::string_view::npos) return fail(CsvFault::open_quote, open);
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
      if (!ends) return fail(CsvFault::text_after_quote, at_);
      field.quoted = true;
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
      if (const std::size_t quote = field.text.find('"');
          bare_quotes_ == BareQuotes::refused && quote != std::string::npos)
        return fail(CsvFault::bare_quote, at_ + quote);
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

bool CsvRecords::fail(CsvFault fault, std::size_t offset) {
  fault_ = fault;
  error_offset_ = offset;
  return false;
}

std::string csv_field(std::string_view text) {
  std::string out;
  append_csv_field(out, text);
  return out;
}

void append_csv_field(std::string& out, std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += text;
    return;
  }
  out.push_back('"');
  for (char c : text) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

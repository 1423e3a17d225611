// The text routines of the circuit files: RFC 4180 records with the byte offset of
// each field, numbers with a point as the separator, numbers written exactly; with the
// UTF-8 routines and the conversions between UTF-8 (the files) and Windows-1252 (the
// report lines and the windows) of the base, which every circuit unit uses.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/utf8.h"
#include "base/windows1252.h"

struct CsvField {
  std::string text;    // unquoted
  std::size_t offset;  // byte offset of the field's first character in the text
};

// Reads the records of a comma-separated text one at a time. A record ends at a line
// end outside quotes (LF or CR LF); a quoted field may hold commas, doubled quotes and
// line ends. A quote inside an unquoted field is taken as it stands.
class CsvRecords {
 public:
  // Records of `text` from byte offset `start` on (offsets stay those of the text). Of
  // each record the first `kept` fields are given; the others are only counted, so that
  // a record of millions of commas costs no memory.
  explicit CsvRecords(std::string_view text, std::size_t start = 0,
                      std::size_t kept = static_cast<std::size_t>(-1))
      : text_(text), at_(start), kept_(kept) {}
  // The next record into `fields` (its first `kept` fields); false at the end of the
  // text. A quoted field left open, or text after a closing quote, gives false with
  // error() set.
  bool next(std::vector<CsvField>& fields);
  // How many fields the last record has, and the byte offset of its first field beyond
  // the kept ones that is not empty (npos when there is none).
  std::size_t field_count() const { return field_count_; }
  std::size_t filled_beyond() const { return filled_beyond_; }
  // Byte offset where the last record began.
  std::size_t record_offset() const { return record_offset_; }
  // Byte offset of the end of the last record's line (its line end, or the text's end).
  std::size_t record_end() const {
    return at_ > record_offset_ && at_ <= text_.size() && text_[at_ - 1] == '\n' ? at_ - 1 : at_;
  }
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  std::size_t error_offset() const { return error_offset_; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t kept_;
  std::size_t record_offset_ = 0;
  std::size_t field_count_ = 0;
  std::size_t filled_beyond_ = static_cast<std::size_t>(-1);
  std::string error_;
  std::size_t error_offset_ = 0;
};

// Line and column (both from 1, the column in characters) of a byte offset.
struct TextPosition {
  int line = 1;
  int column = 1;
};
TextPosition text_position(std::string_view text, std::size_t offset);
// The positions of offsets that come in increasing order, each found from the last one,
// so that finding them all costs one pass over the text.
class TextPositions {
 public:
  explicit TextPositions(std::string_view text) : text_(text) {}
  TextPosition at(std::size_t offset);

 private:
  std::string_view text_;
  std::size_t offset_ = 0;
  TextPosition position_;
};

// A decimal number with a point, optional sign and exponent, blanks around allowed;
// nothing for anything else: infinities, not-a-number, and numbers that are not zero but
// smaller in size than the smallest normal double (which no figure of the program can
// use without an overflow further on).
std::optional<double> parse_decimal(std::string_view text);
// A whole number of digits (blanks around allowed) within [low, high].
std::optional<long long> parse_whole(std::string_view text, long long low, long long high);
// The shortest text that reads back as the same double.
std::string exact_number(double x);
// A figure inside a sentence, without blanks: fixed-point with `decimals` digits, fewer
// decimals or the exponent form when that would pass 12 characters.
std::string sentence_figure(double x, int decimals);
// The field as RFC 4180 writes it: quoted when it holds a comma, a quote or a line end.
std::string csv_field(std::string_view text);

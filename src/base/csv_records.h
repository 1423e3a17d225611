// Comma-separated text (RFC 4180) read record by record, with the byte offset of each
// field, its fields written, and the line and column of an offset: the circuit files, the fittings
// table and the archive tool's tables are all read with it, each giving its own messages.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct CsvField {
  std::string text;     // unquoted
  std::size_t offset;   // byte offset of the field's first character in the text
  bool quoted = false;  // the field was written between quotes
};

// Why a text is not comma-separated records.
enum class CsvFault {
  none,
  open_quote,        // a quoted field left open (at its opening quote)
  text_after_quote,  // text after a closing quote (at that text)
  bare_quote,        // a quote inside an unquoted field, when refused (at the quote)
};

// What a quote inside an unquoted field is: taken as it stands, or a fault.
enum class BareQuotes { kept, refused };

// Reads the records of a comma-separated text one at a time. A record ends at a line
// end outside quotes (LF or CR LF); a quoted field may hold commas, doubled quotes and
// line ends.
class CsvRecords {
 public:
  // Records of `text` from byte offset `start` on (offsets stay those of the text). Of
  // each record the first `kept` fields are given; the others are only counted, so that
  // a record of millions of commas costs no memory.
  explicit CsvRecords(std::string_view text, std::size_t start = 0,
                      std::size_t kept = static_cast<std::size_t>(-1),
                      BareQuotes bare_quotes = BareQuotes::kept)
      : text_(text), at_(start), kept_(kept), bare_quotes_(bare_quotes) {}
  // The next record into `fields` (its first `kept` fields); false at the end of the
  // text. A quoted field left open, text after a closing quote or a bare quote refused
  // gives false with fault() set.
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
  bool failed() const { return fault_ != CsvFault::none; }
  CsvFault fault() const { return fault_; }
  std::size_t error_offset() const { return error_offset_; }

 private:
  bool fail(CsvFault fault, std::size_t offset);

  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t kept_;
  BareQuotes bare_quotes_;
  std::size_t record_offset_ = 0;
  std::size_t field_count_ = 0;
  std::size_t filled_beyond_ = static_cast<std::size_t>(-1);
  CsvFault fault_ = CsvFault::none;
  std::size_t error_offset_ = 0;
};

// The field as RFC 4180 writes it: quoted when it holds a comma, a quote or a line end.
std::string csv_field(std::string_view text);
// The same, appended to `out`.
void append_csv_field(std::string& out, std::string_view text);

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

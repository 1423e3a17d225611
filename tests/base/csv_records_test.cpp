// Comma-separated records with the offsets of their fields, as the circuit files and
// the archive tool's tables are read.
#include "base/csv_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The records of a text as "text@offset" fields ("q" marks a quoted one), then the fault.
std::string read_all(std::string_view text, BareQuotes bare_quotes = BareQuotes::kept) {
  CsvRecords records(text, 0, static_cast<std::size_t>(-1), bare_quotes);
  std::vector<CsvField> fields;
  std::string out;
  while (records.next(fields)) {
    for (const CsvField& f : fields)
      out += "[" + f.text + "@" + std::to_string(f.offset) + (f.quoted ? "q" : "") + "]";
    out += ";";
  }
  if (records.failed())
    out += "fault " + std::to_string(static_cast<int>(records.fault())) + " at " +
           std::to_string(records.error_offset());
  return out;
}

TEST(CsvRecords, FieldsOffsetsAndFaults) {
  const struct {
    const char* what;
    std::string text;
    BareQuotes bare_quotes;
    std::string records;
  } cases[] = {
      {"two records, CR LF", "a,b\r\nc\n", BareQuotes::kept, "[a@0][b@2];[c@5];"},
      {"empty line", "a\n\nb", BareQuotes::kept, "[a@0];[@2];[b@3];"},
      {"quoted comma, quotes, line end", "\"x,\"\"y\"\"\nz\",w\n", BareQuotes::kept,
       "[x,\"y\"\nz@0q][w@12];"},
      {"empty quoted field", "\"\"\n", BareQuotes::kept, "[@0q];"},
      {"bare quote kept", "a\"b,c\n", BareQuotes::kept, "[a\"b@0][c@4];"},
      {"bare quote refused", "x\na\"b,c\n", BareQuotes::refused, "[x@0];fault 3 at 3"},
      {"open quote", "a\n\"open,\nb", BareQuotes::kept, "[a@0];fault 1 at 2"},
      {"text after the closing quote", "\"a\"b,c\n", BareQuotes::kept, "fault 2 at 3"},
      {"lone CR after a closing quote", "\"a\"\rb\n", BareQuotes::refused, "fault 2 at 3"},
      {"CR ending the text", "a,\"b\"\r", BareQuotes::kept, "[a@0][b@2q];"},
  };
  for (const auto& c : cases) EXPECT_EQ(read_all(c.text, c.bare_quotes), c.records) << c.what;
}

// Only the first `kept` fields are given; the others are counted, and the first of them
// that is not empty is found.
TEST(CsvRecords, FieldsBeyondTheKeptOnesAreOnlyCounted) {
  CsvRecords records("a,b,,d,e\n", 0, 2);
  std::vector<CsvField> fields;
  ASSERT_TRUE(records.next(fields));
  EXPECT_EQ(fields.size(), 2u);
  EXPECT_EQ(records.field_count(), 5u);
  EXPECT_EQ(records.filled_beyond(), 5u);
  EXPECT_EQ(records.record_end(), 8u);
}

TEST(CsvRecords, LinesAndColumnsOfOffsetsAndFieldsWritten) {
  const std::string text = "ab\n\xC3\xA8z\n";
  TextPositions positions(text);
  for (const auto& [offset, line, column] :
       {std::tuple{0u, 1, 1}, {2u, 1, 3}, {3u, 2, 1}, {5u, 2, 2}, {7u, 3, 1}}) {
    EXPECT_EQ(text_position(text, offset).line, line) << offset;
    EXPECT_EQ(text_position(text, offset).column, column) << offset;
    EXPECT_EQ(positions.at(offset).column, column) << offset;
  }
  EXPECT_EQ(csv_field("a,b"), "\"a,b\"");
  EXPECT_EQ(csv_field("say \"x\""), "\"say \"\"x\"\"\"");
  EXPECT_EQ(csv_field("plain"), "plain");
}

}  // namespace

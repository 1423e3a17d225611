// Comma-separated tables: one header row, then one row per record. A field that holds
// a double quote, a comma or a line break is quoted, with inner quotes doubled.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace archive_tool {

// A fault in a table or an archive; the message names the file and the row.
class ToolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct CsvRow {
  int line = 0;  // line of the file where the row begins, from 1
  std::vector<std::string> fields;
};

// Parses the table `text` of file `file_name`; checks that the header is `columns` and
// that every row has as many fields. Empty lines are skipped, a leading byte-order mark
// and CR LF line ends are accepted. Raises ToolError.
std::vector<CsvRow> parse_csv(std::string_view text, const std::string& file_name,
                              const std::vector<std::string>& columns);
// One row of fields, quoted where needed, ending in a line feed.
std::string csv_line(const std::vector<std::string>& fields);

}  // namespace archive_tool

#include "csv_table.h"

#include <utility>

#include "base/csv_records.h"

namespace archive_tool {

namespace {

const char* fault_text(CsvFault fault) {
  switch (fault) {
    case CsvFault::open_quote:
      return "a quote is not closed";
    case CsvFault::text_after_quote:
      return "text after the closing quote of a field";
    case CsvFault::bare_quote:
      return "a quote inside a field that is not quoted";
    case CsvFault::none:
      break;
  }
  return "";
}

std::string join(const std::vector<std::string>& fields) {
  std::string text;
  for (std::size_t i = 0; i < fields.size(); ++i) text += (i ? "," : "") + fields[i];
  return text;
}

}  // namespace

std::vector<CsvRow> parse_csv(std::string_view text, const std::string& file_name,
                              const std::vector<std::string>& columns) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<CsvRow> rows;
  CsvRecords records(text, 0, static_cast<std::size_t>(-1), BareQuotes::refused);
  TextPositions positions(text);
  std::vector<CsvField> fields;
  while (records.next(fields)) {
    if (fields.size() == 1 && fields[0].text.empty() && !fields[0].quoted) continue;  // blank
    CsvRow row;
    row.line = positions.at(records.record_offset()).line;
    for (CsvField& f : fields) row.fields.push_back(std::move(f.text));
    rows.push_back(std::move(row));
  }
  if (records.failed()) {
    // A quote left open is reported at the line its row begins on.
    const bool open = records.fault() == CsvFault::open_quote;
    const int line =
        text_position(text, open ? records.record_offset() : records.error_offset()).line;
    throw ToolError(file_name + ", line " + std::to_string(line) + ": " +
                    fault_text(records.fault()));
  }

  if (rows.empty()) throw ToolError(file_name + ": the file is empty, it needs a header row");
  if (rows.front().fields != columns)
    throw ToolError(file_name + ", line 1: the header must be \"" + join(columns) + "\"");
  rows.erase(rows.begin());
  for (const CsvRow& r : rows)
    if (r.fields.size() != columns.size())
      throw ToolError(file_name + ", line " + std::to_string(r.line) + ": " +
                      std::to_string(r.fields.size()) + " fields instead of " +
                      std::to_string(columns.size()));
  return rows;
}

std::string csv_line(const std::vector<std::string>& fields) {
  std::string text;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) text += ',';
    text += csv_field(fields[i]);
  }
  return text + '\n';
}

}  // namespace archive_tool

#include "csv_table.h"

namespace archive_tool {

namespace {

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
  CsvRow row;
  std::string field;
  bool quoted = false;      // inside a quoted field
  bool was_quoted = false;  // the current field began with a quote
  int line = 1;
  row.line = 1;
  auto end_field = [&] {
    row.fields.push_back(field);
    field.clear();
    was_quoted = false;
  };
  auto end_row = [&] {
    const bool blank = row.fields.empty() && field.empty() && !was_quoted;
    end_field();
    if (!blank) rows.push_back(row);
    row = CsvRow{};
    row.line = line;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
        if (i + 1 < text.size() && text[i + 1] != ',' && text[i + 1] != '\n' && text[i + 1] != '\r')
          throw ToolError(file_name + ", line " + std::to_string(line) +
                          ": text after the closing quote of a field");
      } else {
        if (c == '\n') ++line;
        field += c;
      }
    } else if (c == '"' && field.empty() && !was_quoted) {
      quoted = was_quoted = true;
    } else if (c == '"') {
      throw ToolError(file_name + ", line " + std::to_string(line) +
                      ": a quote inside a field that is not quoted");
    } else if (c == ',') {
      end_field();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      // the line feed ends the row
    } else if (c == '\n') {
      ++line;
      end_row();
    } else {
      field += c;
    }
  }
  if (quoted)
    throw ToolError(file_name + ", line " + std::to_string(row.line) + ": a quote is not closed");
  if (!field.empty() || !row.fields.empty() || was_quoted) end_row();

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
    if (i) text += ',';
    const std::string& f = fields[i];
    if (f.find_first_of("\",\r\n") == std::string::npos) {
      text += f;
      continue;
    }
    text += '"';
    for (char c : f) text += c == '"' ? std::string("\"\"") : std::string(1, c);
    text += '"';
  }
  return text + '\n';
}

}  // namespace archive_tool

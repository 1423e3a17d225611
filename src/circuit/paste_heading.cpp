#include "circuit/paste_heading.h"

#include <algorithm>
#include <cctype>

#include "base/text_helpers.h"
#include "base/windows1252.h"
#include "circuit/circuit_sheet.h"
#include "circuit/circuit_text.h"

namespace {

// The most characters of a name quoted in a message.
constexpr int kQuotedName = 40;
// Longer than any column's heading.
constexpr std::size_t kLongestHeading = 32;

std::string lowered(std::string_view text) {
  std::string out(trimmed(text));
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The sheet column a cell names (its name or its heading, whatever the case); -1 none.
int named_column(const std::string& cell) {
  if (trimmed(cell).size() > kLongestHeading) return -1;
  const std::string text = lowered(cell);
  for (int c = 0; c < kSheetColumns; ++c) {
    const auto field = static_cast<SectionField>(c);
    if (text == lowered(sheet_column_name(field)) || text == lowered(sheet_column_heading(field)))
      return c;
  }
  return -1;
}

bool number_text(const std::string& cell) {
  return parse_decimal(decimal_point_text(std::string(trimmed(cell)))).has_value();
}

// A name as a message quotes it: Windows-1252, cut past kQuotedName characters.
std::string quoted(const std::string& cell) {
  const std::string name = utf8_to_ansi(trimmed(cell));
  if (name.size() <= static_cast<std::size_t>(kQuotedName)) return name;
  return name.substr(0, kQuotedName) + "...";
}

}  // namespace

PasteHeading paste_heading(const std::vector<std::string>& row, bool rows_follow) {
  PasteHeading out;
  int named = 0;
  for (const std::string& cell : row) {
    if (trimmed(cell).empty()) continue;
    if (number_text(cell)) return out;
    if (named_column(cell) >= 0) ++named;
  }
  if (named < (rows_follow ? 1 : 2)) return out;
  out.heading = true;
  out.columns.reserve(row.size());
  for (const std::string& cell : row) {
    if (trimmed(cell).empty()) {
      out.columns.push_back(-1);
      continue;
    }
    const int column = named_column(cell);
    if (column < 0) {
      out.refusal = "colonna sconosciuta: " + quoted(cell) + " (nulla e stato incollato)";
      return out;
    }
    if (std::find(out.columns.begin(), out.columns.end(), column) != out.columns.end()) {
      out.refusal = "colonna ripetuta: " + quoted(cell) + " (nulla e stato incollato)";
      return out;
    }
    out.columns.push_back(column);
  }
  return out;
}

// What the report viewer shows and prints, as values: a report (a caption and its
// fixed-width lines) or an archive listing (its caption, its grid columns, its item
// count and the text of each item), one source for both.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/text_helpers.h"

// A report holds at most 500 lines of at most 130 characters.
inline constexpr int REPORT_MAX_LINES = 500;

// A table of a report, by its line numbers (1-based): its heading lines
// heading_first..heading_last, its rows heading_last + 1..last. A page that begins
// inside a table's rows begins with its headings again (report_paging.h).
struct ReportTable {
  int heading_first = 0;
  int heading_last = 0;
  int last = 0;
  bool operator==(const ReportTable&) const = default;
};

struct Report {
  std::string caption;
  std::vector<std::string> lines;
  // The report's tables, if any: such a report is paged by its tables and printed on
  // sheets filled down to the footer.
  std::vector<ReportTable> tables;
};

// Appends the first 130 characters of `text`. A report is written as into a buffer of
// 500 lines: the 501st line starts it over, so that the report then holds that line
// alone.
void add_report_line(Report& report, std::string_view text);
// A report of `lines`, each added as add_report_line adds it, with line 1 as its caption.
Report report_of(const std::vector<std::string>& lines);

// The title of a listing and its two heading lines.
struct ListingHeadings {
  std::string title;
  std::string first;
  std::string second;
};

// Character positions (1-based) at which the grid columns of a line start; zeros after
// the last.
using ColumnPositions = std::array<std::uint16_t, 11>;

struct Listing {
  std::string caption;
  ColumnPositions columns{};
  std::uint16_t count = 0;
  // The text of item `index` (1-based), laid out in the columns; it may raise
  // ArithmeticError for an item that cannot be computed.
  std::function<std::string(std::uint16_t index)> row;
  std::function<ListingHeadings()> headings;
};

// The row and header functions of an archive listing.
using ListingRowFunction = std::function<void(std::uint16_t index, std::string& text)>;
using ListingHeaderFunction =
    std::function<void(std::string& title, std::string& first, std::string& second)>;
// The listing of `count` items in the `columns`, made of those functions and captioned
// with its title.
Listing listing_of(const std::uint16_t (&columns)[11], int count, ListingRowFunction row,
                   ListingHeaderFunction header);

using ReportSource = std::variant<Report, Listing>;

// The caption the viewer shows for a source.
const std::string& source_caption(const ReportSource& source);
// Characters of the longest line of a report with its trailing blanks dropped; 0 for a
// listing.
std::size_t longest_report_line(const ReportSource& source);

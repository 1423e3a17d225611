// The buffer of fixed-width report lines that every calculation fills and the
// report viewer reads: 500 lines of at most 130 single-byte characters.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/text_helpers.h"

inline constexpr int REPORT_MAX_LINES = 500;
inline constexpr int REPORT_PAGE_LINES = 160;

// Lines 1..500 (index 0 unused). A line never holds more than 130 characters.
extern std::array<std::string, REPORT_MAX_LINES + 1> report_buffer;
// Number of lines of the current report, 0..500.
extern std::uint16_t report_line_count;
// Lines 1..160 (index 0 unused): the page the report viewer composes (a printed
// sheet of a report with tables holds as many lines as fit it).
extern std::array<std::string, REPORT_PAGE_LINES + 1> report_page_buffer;

// Allocates the buffers at start: every line empty, count 0.
void report_buffer_start();
// Every line 1..500 becomes 130 blanks; the count becomes 0.
void report_clear();
// Appends the first 130 characters of text; the 501st line wraps to line 1.
void report_add_line(std::string_view text);

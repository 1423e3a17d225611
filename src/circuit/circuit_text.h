// The text routines of the circuit files: numbers with a point as the separator, numbers
// written exactly, RFC 4180 fields; with the base's routines that every circuit unit
// uses: the records with the byte offset of each field and the lines and columns of
// offsets, UTF-8, and the conversions between UTF-8 (the files) and Windows-1252 (the
// report lines and the windows).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/csv_records.h"
#include "base/text_helpers.h"  // exact_number
#include "base/utf8.h"
#include "base/windows1252.h"
#include "circuit/circuit.h"

// The Italian message of a fault of the records: "virgolette non chiuse", "testo dopo
// le virgolette di chiusura".
const char* csv_fault_text(CsvFault fault);

// A decimal number with a point, optional sign and exponent, blanks around allowed;
// nothing for anything else: infinities, not-a-number, and numbers that are not zero but
// smaller in size than the smallest normal double (which no figure of the program can
// use without an overflow further on).
std::optional<double> parse_decimal(std::string_view text);
// A whole number of digits (blanks around allowed) within [low, high].
std::optional<long long> parse_whole(std::string_view text, long long low, long long high);
// A figure inside a sentence, without blanks: fixed-point with `decimals` digits, fewer
// decimals or the exponent form when that would pass 12 characters.
std::string sentence_figure(double x, int decimals);
// A code of the fittings or valve tables in capitals (ASCII letters only changed).
std::string upper(std::string_view text);
// A table's code: 1 to 15 capitals, digits or '_'.
bool is_code(std::string_view code);
// A section's fittings as the file writes them: CODE*count, separated by ';'.
std::string fittings_text(const std::vector<FittingCount>& fittings);

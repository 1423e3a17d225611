// The listing of the duct archive in the report viewer: the header and row
// callbacks (their forms are those the viewer's listing asks for).
#pragma once

#include <cstdint>
#include <string>

#include "report/report_source.h"

// Character positions of the listing's seven columns.
inline constexpr std::uint16_t DUCT_LISTING_COLUMNS[11] = {1, 6, 21, 31, 41, 49, 59, 72, 0, 0, 0};

// Title "ARCHIVIO CANALI  numero:" with duct_count as [4], and the two heading lines.
void duct_listing_header(std::string& title, std::string& first, std::string& second);
// Row of duct `index`; 146 blanks past duct_count.
void duct_listing_row(std::uint16_t index, std::string& text);
// The listing as the report viewer shows it, captioned with its title.
Listing duct_archive_listing();

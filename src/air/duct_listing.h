// The listing of the duct archive in the report viewer: its headings and rows.
#pragma once

#include <cstdint>
#include <string>

#include "air/duct_archive.h"
#include "report/report_source.h"

// Character positions of the listing's seven columns.
inline constexpr std::uint16_t DUCT_LISTING_COLUMNS[11] = {1, 6, 21, 31, 41, 49, 59, 72, 0, 0, 0};

// Title "ARCHIVIO CANALI  numero:" with the archive's count as [4], and the two
// heading lines.
ListingHeadings duct_listing_headings(const DuctArchive& archive);
// Row of duct `index`; 146 blanks past the archive's count.
std::string duct_listing_row(const DuctArchive& archive, std::uint16_t index);
// The listing as the report viewer shows it, captioned with its title. It reads the
// archive, which outlives it.
Listing duct_archive_listing(const DuctArchive& archive);

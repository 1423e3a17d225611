// The listings of the pipe and series archives shown by the report viewer: the
// column positions, the heading lines and one fixed-width line per archive entry.
#pragma once

#include <cstdint>
#include <string>

#include "report/report_source.h"
#include "water/pipe_archive.h"

// Character positions at which the viewer's grid columns start.
inline constexpr std::uint16_t PIPE_LISTING_COLUMNS[11] = {1, 8, 17, 26, 35, 44, 53, 62, 101, 0, 0};
inline constexpr std::uint16_t SERIES_LISTING_COLUMNS[11] = {1, 7, 47, 56, 65, 74, 84, 0, 0, 0, 0};

// Line of pipe i (101 characters): code, name, inner and outer diameter, wall
// thickness, mass per metre, water content (litres per metre), series name. 146
// blanks beyond pipe_count. A figure that is not a number shows "errore" in its field.
void pipe_listing_row(const PipeArchive& archive, std::uint16_t index, std::string& text);
// Title "ARCHIVIO TUBI ... numero TUBI:443" and the two heading lines (130 characters).
void pipe_listing_header(const PipeArchive& archive, std::string& title, std::string& first,
                         std::string& second);

// Line of series i (82 characters, then blanks): code, name, density, roughness,
// first and last pipe. 146 blanks beyond series_count. A figure that is not a number
// shows "errore" in its field.
void series_listing_row(const PipeArchive& archive, std::uint16_t index, std::string& text);
// Title "ARCHIVIO serie nr: 30" and the two heading lines (130 characters).
void series_listing_header(const PipeArchive& archive, std::string& title, std::string& first,
                           std::string& second);

// The two listings as the report viewer shows them, captioned with their titles. A
// listing reads its rows from `archive` as it is paged: the archive must outlive it.
Listing pipe_archive_listing(const PipeArchive& archive);
Listing series_archive_listing(const PipeArchive& archive);

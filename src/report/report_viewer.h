// The report viewer: the full-screen paged grid window that shows the report
// buffer or an archive listing, and prints it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/form.h"

// Row callback of a listing: the text of item `index` (1-based), laid out in the
// listing's column positions; a blank text beyond the item count.
using ListingRowCallback = void (*)(std::uint16_t index, std::string& text);
// Header callback of a listing: title and the two heading lines.
using ListingHeaderCallback = void (*)(std::string& title, std::string& first,
                                       std::string& second);

// Character positions (1-based) at which the grid columns start; zeros after the last.
void set_report_columns(std::uint16_t p1, std::uint16_t p2, std::uint16_t p3, std::uint16_t p4,
                        std::uint16_t p5, std::uint16_t p6, std::uint16_t p7, std::uint16_t p8,
                        std::uint16_t p9, std::uint16_t p10, std::uint16_t p11);

class Tform7 : public vcl::Form {
 public:
  Tform7();
  // Shows a listing of `count` items page by page; returns when the user leaves.
  void prospetto(std::uint16_t count, ListingRowCallback row, ListingHeaderCallback header);
  // Shows the report buffer page by page; returns when the user leaves.
  void prospetto2();
};

extern Tform7* form7;

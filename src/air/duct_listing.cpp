#include "air/duct_listing.h"

#include <algorithm>
#include <iterator>

#include "base/text_helpers.h"

ListingHeadings duct_listing_headings(const DuctArchive& archive) {
  ListingHeadings h;
  h.first = "cod..descrizione....D[lato A]  lato B    spess  CLASSE     diam eq    ";
  h.second = "                         mm     mm       decimi            mm                      ";
  h.title = "ARCHIVIO CANALI  numero:" + format_int(archive.count, 4);
  return h;
}

std::string duct_listing_row(const DuctArchive& archive, std::uint16_t index) {
  const std::int32_t i = index;
  if (i > archive.count) return std::string(146, ' ');
  const TDuctRecord& d = archive.duct(i);
  return format_int(i, 3) + "  " + duct_label(archive, i) + format_int(d.side_a, 6) + "    " +
         format_int(d.side_b, 6) + "    " + format_fixed(d.thickness_tenths * 0.1, 6, 1) + "   " +
         format_int(d.duct_class, 5) + "   " + format_fixed(equivalent_diameter(archive, i), 8, 0) +
         std::string(9, ' ');
}

Listing duct_archive_listing(const DuctArchive& archive) {
  Listing listing;
  std::copy(std::begin(DUCT_LISTING_COLUMNS), std::end(DUCT_LISTING_COLUMNS),
            listing.columns.begin());
  listing.count = static_cast<std::uint16_t>(archive.count);
  listing.row = [&archive](std::uint16_t index) { return duct_listing_row(archive, index); };
  listing.headings = [&archive] { return duct_listing_headings(archive); };
  listing.caption = duct_listing_headings(archive).title;
  return listing;
}

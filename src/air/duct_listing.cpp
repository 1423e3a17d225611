#include "air/duct_listing.h"

#include "air/duct_archive.h"
#include "base/text_helpers.h"

void duct_listing_header(std::string& title, std::string& first, std::string& second) {
  first = "cod..descrizione....D[lato A]  lato B    spess  CLASSE     diam eq    ";
  second = "                         mm     mm       decimi            mm                      ";
  title = "ARCHIVIO CANALI  numero:" + format_int(duct_count, 4);
}

void duct_listing_row(std::uint16_t index, std::string& text) {
  const std::int32_t i = index;
  if (i > duct_count) {
    text.assign(146, ' ');
    return;
  }
  std::string label = duct_label(i);  // selects the duct
  const TDuctRecord& d = current_duct;
  text = format_int(i, 3) + "  " + label + format_int(d.side_a, 6) + "    " +
         format_int(d.side_b, 6) + "    " + format_fixed(d.thickness_tenths * 0.1, 6, 1) + "   " +
         format_int(d.duct_class, 5) + "   " + format_fixed(equivalent_diameter(i), 8, 0) +
         std::string(9, ' ');
}

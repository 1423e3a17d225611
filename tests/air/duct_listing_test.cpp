// The listing of the duct archive.
#include <gtest/gtest.h>

#include <string>

#include "air/duct_archive.h"
#include "air/duct_listing.h"
#include "duct_fixture.h"

namespace {

// Adapts the headings value to three out-parameters for the tests below.
void duct_listing_header(std::string& title, std::string& first, std::string& second) {
  const ListingHeadings h = duct_listing_headings(duct_archive);
  title = h.title;
  first = h.first;
  second = h.second;
}

void duct_listing_row(std::uint16_t index, std::string& text) {
  text = duct_listing_row(duct_archive, index);
}

TEST(DuctListing, HeaderAndTitle) {
  set_duct_table({{100, 0}, {300, 200}});
  std::string title, first, second;
  duct_listing_header(title, first, second);
  EXPECT_EQ(title, "ARCHIVIO CANALI  numero:   2");
  EXPECT_EQ(first, "cod..descrizione....D[lato A]  lato B    spess  CLASSE     diam eq    ");
  EXPECT_EQ(second,
            "                         mm     mm       decimi            mm                      ");
}

TEST(DuctListing, RowsAndBlankRowsPastTheEnd) {
  set_duct_table({{100, 0}, {300, 200}});
  // Thickness and class differ from set_duct_table's 6 and 1, so the row proves it shows the
  // record's own values.
  duct_table[2].thickness_tenths = 12;
  duct_table[2].duct_class = 3;
  std::string row;
  duct_listing_row(1, row);
  // A circular duct shows its diameter as side A and as equivalent diameter; 6 tenths reads 0.6.
  EXPECT_EQ(row, "  1   D=  100          100         0       0.6       1        100" +
                     std::string(9, ' '));
  duct_listing_row(2, row);
  // The 300 x 200 duct's equivalent diameter rounds to 266.
  EXPECT_EQ(row, "  2     300X  200      300       200       1.2       3        266" +
                     std::string(9, ' '));
  // Index 3 lies past duct_count and yields a row of 146 spaces.
  duct_listing_row(3, row);
  EXPECT_EQ(row, std::string(146, ' '));
}

}  // namespace

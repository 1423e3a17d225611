// The rows and headings of the pipe and series listings.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "water/archive_listings.h"
#include "water_fixture.h"

namespace {

const std::string kLongSeries = "SERIE DI QUARANTA CARATTERI ESATTI 12345";  // 40

class Listings : public testing::Test {
 protected:
  void SetUp() override {
    clear_archive_tables(archive, 3, 2);
    archive.series[1] = make_series("ACCIAIO NERO", 7850, 45, 1, 2);
    archive.series[2] = make_series(kLongSeries, 8900, 1.5, 3, 0);
    archive.pipes[1] = make_pipe("1/2\"", 21.3, 16.0, 1);
    archive.pipes[2] = make_pipe("NOME LUNGHISSIMO", 33.7, 27.3, 1);
    archive.pipes[3] = make_pipe("12x1", 12.0, 10.0, 2);
  }
  void pipe_listing_row(std::uint16_t index, std::string& text) {
    ::pipe_listing_row(archive, index, text);
  }
  void series_listing_row(std::uint16_t index, std::string& text) {
    ::series_listing_row(archive, index, text);
  }
  void pipe_listing_header(std::string& title, std::string& first, std::string& second) {
    ::pipe_listing_header(archive, title, first, second);
  }
  void series_listing_header(std::string& title, std::string& first, std::string& second) {
    ::series_listing_header(archive, title, first, second);
  }
  PipeArchive archive;
};

// Column k of a line: the characters from its 1-based start position.
std::string column(const std::string& line, int start, int width) {
  return line.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(width));
}

TEST_F(Listings, PipeRowHasEightFieldsInTheirColumns) {
  std::string row;
  pipe_listing_row(1, row);
  EXPECT_EQ(row,
            "   1   1/2\"          16.0    21.30     2.65     1.22     0.20ACCIAIO NERO"
            "                            ");
  EXPECT_EQ(row.size(), 101u);
}

// Column 7 is the water the pipe holds: 0.785 x Di^2 / 1000 litres per metre.
TEST_F(Listings, PipeRowWaterContentIsThatOfTheBore) {
  archive.pipes[1] = make_pipe("DN 100", 114.3, 107.1, 1);
  std::string row;
  pipe_listing_row(1, row);
  EXPECT_EQ(column(row, 53, 9), "     9.00");  // 0.785 x 107.1^2 / 1000 = 9.004
}

// A figure that is not a number shows "errore" in its own field; the row keeps its
// number, its other fields and its length.
TEST_F(Listings, FigureThatIsNotANumberShowsErroreInItsField) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  archive.pipes[1].outer_diameter = nan;
  std::string row;
  pipe_listing_row(1, row);
  EXPECT_EQ(row,
            "   1   1/2\"          16.0   errore   errore   errore     0.20ACCIAIO NERO"
            "                            ");
  archive.pipes[2].inner_diameter = inf;
  pipe_listing_row(2, row);
  EXPECT_EQ(column(row, 17, 45), "   errore    33.70   errore   errore   errore");
  archive.series[1].roughness = -inf;
  series_listing_row(1, row);
  EXPECT_EQ(row.substr(0, 82),
            "  1   ACCIAIO NERO                                 7850   errore        1        2");
}

TEST_F(Listings, PipeRowCutsLongNamesToTheirColumns) {
  std::string row;
  pipe_listing_row(2, row);
  EXPECT_EQ(column(row, 8, 9), "NOME LUNG");
  pipe_listing_row(3, row);
  EXPECT_EQ(row.size(), 101u);
  EXPECT_EQ(column(row, 62, 40), kLongSeries);
  EXPECT_EQ(column(row, 62, 39), kLongSeries.substr(0, 39));  // the viewer's last column
}

TEST_F(Listings, RowsBeyondTheCountAreBlank) {
  std::string row = "x";
  pipe_listing_row(4, row);
  EXPECT_EQ(row, std::string(146, ' '));
  series_listing_row(3, row);
  EXPECT_EQ(row, std::string(146, ' '));
}

TEST_F(Listings, PipeHeaderWordsStartTheirColumns) {
  std::string title, first, second;
  pipe_listing_header(title, first, second);
  EXPECT_EQ(title, "               ARCHIVIO TUBI      numero TUBI:  3");
  archive.pipe_count = 443;
  pipe_listing_header(title, first, second);
  EXPECT_EQ(title, "               ARCHIVIO TUBI      numero TUBI:443");
  ASSERT_EQ(first.size(), 130u);
  ASSERT_EQ(second.size(), 130u);
  const struct {
    const std::string& line;
    int start;
    const char* word;
  } words[] = {{first, 1, "cod "},    {first, 8, "Tubo "},   {first, 17, "D int "},
               {first, 26, "D est "}, {first, 35, "spess "}, {first, 44, "peso "},
               {first, 53, "H2O "},   {first, 62, "SERIE "}, {second, 18, "mm "},
               {second, 26, "mm "},   {second, 35, "mm "},   {second, 44, "kg/m "},
               {second, 53, "litri "}};
  for (const auto& w : words) {
    std::string word = w.word;
    EXPECT_EQ(column(w.line, w.start, static_cast<int>(word.size())), word) << w.word;
    if (w.start > 1) {
      EXPECT_EQ(w.line[w.start - 2], ' ') << w.word;
    }
  }
  EXPECT_EQ(second.substr(0, 17), std::string(17, ' '));
}

TEST_F(Listings, SeriesRowHasSixFieldsInTheirColumns) {
  std::string row;
  series_listing_row(1, row);
  EXPECT_EQ(row.substr(0, 82),
            "  1   ACCIAIO NERO                                 7850       45        1        2");
  EXPECT_EQ(row.size(), 82u + 146u);
  series_listing_row(2, row);
  EXPECT_EQ(column(row, 7, 40), kLongSeries);
  EXPECT_EQ(column(row, 47, 36), "     8900        2        3        0");
}

TEST_F(Listings, SeriesHeaderWordsStartTheirColumns) {
  std::string title, first, second;
  archive.series_count = 30;
  series_listing_header(title, first, second);
  EXPECT_EQ(title, "               ARCHIVIO serie nr: 30");
  ASSERT_EQ(first.size(), 130u);
  ASSERT_EQ(second.size(), 130u);
  EXPECT_EQ(first.substr(0, 75),
            "cod   serie                                   massa    rugos    da       a ");
  EXPECT_EQ(second.substr(0, 62), std::string(46, ' ') + "kg/mc    micron ");
  EXPECT_EQ(column(first, 47, 5), "massa");
  EXPECT_EQ(column(first, 56, 5), "rugos");
  EXPECT_EQ(column(first, 65, 2), "da");
  EXPECT_EQ(column(first, 74, 1), "a");
  EXPECT_EQ(column(second, 56, 6), "micron");
}

}  // namespace

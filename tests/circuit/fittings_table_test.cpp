// The shipped fittings table against its sources: every row's k lies in the range its
// source gives, kept beside the table in data/pezzi_fonti.csv.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "circuit/catalogue.h"
#include "water/pipe_archive.h"

namespace {

struct Range {
  double low = 0, high = 0;
  std::string basis;
};

// codice,k_min,k_max,base: the code, the range of k its source gives, and how.
std::map<std::string, Range> source_ranges() {
  std::ifstream in(std::string(VELNARO_SOURCE_DIR) + "/data/pezzi_fonti.csv");
  std::map<std::string, Range> ranges;
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "codice,k_min,k_max,base");
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string code, low, high, basis;
    std::getline(fields, code, ',');
    std::getline(fields, low, ',');
    std::getline(fields, high, ',');
    std::getline(fields, basis);
    EXPECT_FALSE(basis.empty()) << line;
    EXPECT_TRUE(ranges.emplace(code, Range{std::stod(low), std::stod(high), basis}).second)
        << "repeated " << code;
  }
  return ranges;
}

TEST(FittingsTable, EveryCoefficientLiesInTheRangeItsSourceGives) {
  const FittingsRead table =
      read_fittings_table(std::string(VELNARO_SOURCE_DIR) + "/data/pezzi.csv");
  ASSERT_FALSE(table.error) << table.error->text();
  std::map<std::string, Range> ranges = source_ranges();
  for (const Fitting& f : table.fittings) {
    const auto range = ranges.find(f.code);
    if (range == ranges.end()) {
      ADD_FAILURE() << f.code << " has no range of its source in pezzi_fonti.csv";
      continue;
    }
    const Range& r = range->second;
    EXPECT_LE(r.low, r.high) << f.code;
    EXPECT_TRUE(f.coefficient >= r.low && f.coefficient <= r.high)
        << f.code << " k " << f.coefficient << " outside " << r.low << " - " << r.high << " ("
        << r.basis << ")";
    ranges.erase(range);
  }
  for (const auto& [code, r] : ranges) ADD_FAILURE() << code << ": a range for no fitting";
}

}  // namespace

// The ducts of a catalogue are those of the archive it is given, whatever else is loaded:
// their sides, their names without padding, and the circular series as the duct window
// has it.
TEST(Catalogue, DuctsComeFromTheArchiveGiven) {
  DuctArchive ducts;
  ducts.records[1] = {100, 0, 6, 0, 1, 1};
  ducts.records[2] = {250, 0, 6, 0, 1, 1};
  ducts.records[3] = {300, 200, 8, 0, 1, 2};
  ducts.records[4] = {400, 0, 8, 0, 1, 2};  // after the first rectangular: not circular
  ducts.count = 4;
  const Catalogue c = catalogue_from_archives(PipeArchive{}, ducts, {});
  ASSERT_EQ(c.ducts.size(), 5u);
  EXPECT_EQ(c.last_circular_duct, 2);
  EXPECT_EQ(c.ducts[1].name, "D=  100");
  EXPECT_EQ(c.ducts[3].name, "300X  200");
  EXPECT_EQ(c.ducts[3].side_a, 300);
  EXPECT_EQ(c.ducts[3].side_b, 200);
  EXPECT_TRUE(c.usable_duct(4));
  EXPECT_FALSE(c.usable_duct(5));
  EXPECT_EQ(catalogue_from_archives(PipeArchive{}, DuctArchive{}, {}).ducts.size(), 1u);
}

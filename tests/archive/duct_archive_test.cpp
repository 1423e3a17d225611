// The duct archive read from small canali.txt files, and the geometry of a duct.
#include "air/duct_archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/temp_dir.h"
#include "water/pipe_archive.h"

namespace {

// One value per line, in the order the archive reads a duct's six fields.
std::string record_lines(int a, int b, int thickness, int spare, int material, int duct_class) {
  std::string text;
  for (int v : {a, b, thickness, spare, material, duct_class}) text += std::to_string(v) + "\n";
  return text;
}

// The archive last loaded by load_text.
DuctArchive archive;
// References bound to the global archive, so they show the contents after each reload by
// load_text.
const auto& duct_table = archive.records;
const std::int32_t& duct_count = archive.count;

// Writes the text as canali.txt in a fresh temporary folder and loads the archive from that
// folder.
void load_text(const std::string& text) {
  TempDir dir;
  dir.write("canali.txt", text);
  archive = load_duct_archive(dir.path().string());
}

std::string duct_label(std::int32_t code) {
  return duct_label(archive, code);
}
double equivalent_diameter(std::int32_t code) {
  return equivalent_diameter(archive, code);
}
double duct_area(std::int32_t code) {
  return duct_area(archive, code);
}

void expect_record(int code, int a, int b, int thickness, int spare, int material, int duct_class) {
  SCOPED_TRACE("duct " + std::to_string(code));
  // Records are indexed by duct code, code 1 at index 1; an index past the count reads as all
  // zeros.
  const TDuctRecord& r = duct_table[code];
  EXPECT_EQ(r.side_a, a);
  EXPECT_EQ(r.side_b, b);
  EXPECT_EQ(r.thickness_tenths, thickness);
  EXPECT_EQ(r.spare, spare);
  EXPECT_EQ(r.material, material);
  EXPECT_EQ(r.duct_class, duct_class);
}

TEST(DuctArchive, ReadsSixLinesPerDuct) {
  load_text(record_lines(100, 0, 6, 0, 1, 1) + record_lines(300, 200, 8, -3, 2, 2));
  EXPECT_EQ(duct_count, 2);
  expect_record(1, 100, 0, 6, 0, 1, 1);
  expect_record(2, 300, 200, 8, -3, 2, 2);
  expect_record(3, 0, 0, 0, 0, 0, 0);
}

TEST(DuctArchive, LineConversion) {
  const std::string long_line = std::string(128, ' ') + "123";  // cut at 130: "12"
  const std::string long_tail = "45" + std::string(200, 'x');
  load_text(
      "  300\n"    // leading blanks
      "\t200\r\n"  // a tab, and a CR LF line end
      "70000\n"    // cut to 16 bits: 70000 - 65536
      "12abc\n"    // the number at the start of the line
      "abc\n"      // no number: 0
      "-1\n"       // cut to 8 bits: 255
      "-1\n"       // side A unsigned: 65535
      "+7\n" +
      long_line + "\n" + long_tail + "\n" +
      "300\n"  // material, 8 bits: 44
      "\n");   // empty: 0
  EXPECT_EQ(duct_count, 2);
  // Record 1 shows 70000 wrapping to 4464 and -1 becoming 255 in the last field; record 2 shows -1
  // becoming 65535 in side A, the long line read as 12, the long tail as 45 and 300 as 44 in the
  // 8-bit material field.
  expect_record(1, 300, 200, 70000 - 65536, 12, 0, 255);
  expect_record(2, 65535, 7, 12, 45, 44, 0);
}

TEST(DuctArchive, SixteenBitSignedFields) {
  // 65541 wraps to 5 and 40000 to -25536 in the signed thickness; -32769 becomes 32767; the 8-bit
  // fields turn 256 into 0 and 257 into 1.
  load_text(record_lines(65536 + 5, 0, 40000, -32769, 256, 257));
  expect_record(1, 5, 0, 40000 - 65536, 32767, 0, 1);
}

// A record cut short keeps what it read and zeros the rest; any line after a whole record, even an
// empty one, starts a new record; an empty file holds no ducts.
TEST(DuctArchive, FileEndingInsideARecordStillYieldsIt) {
  load_text(record_lines(100, 0, 6, 0, 1, 1) + "400\n250\n8");  // no final line end
  EXPECT_EQ(duct_count, 2);
  expect_record(2, 400, 250, 8, 0, 0, 0);
  load_text(record_lines(100, 0, 6, 0, 1, 1) + "\n");  // a trailing empty line starts a record
  EXPECT_EQ(duct_count, 2);
  expect_record(2, 0, 0, 0, 0, 0, 0);
  load_text("");
  EXPECT_EQ(duct_count, 0);
}

TEST(DuctArchive, EightHundredDuctsLoadAndMoreAreRefused) {
  std::string text;
  for (int i = 1; i <= 800; ++i) text += record_lines(i, 0, 6, 0, 1, 1);
  load_text(text);
  EXPECT_EQ(duct_count, 800);
  expect_record(800, 800, 0, 6, 0, 1, 1);

  // A single extra line begins an 801st record, which is refused with a message naming the file.
  TempDir dir;
  dir.write("canali.txt", text + "5\n");
  try {
    load_duct_archive(dir.path().string());
    ADD_FAILURE() << "no ArchiveError";
  } catch (const ArchiveError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Archivio " + (dir.path() / "canali.txt").string() +
                  ": contiene piu di 800 canali, il massimo che il programma accetta");
  }
}

// Both a missing canali.txt and a folder by that name are refused with ArchiveError.
TEST(DuctArchive, MissingOrUnreadableArchive) {
  TempDir dir;
  try {
    load_duct_archive(dir.path().string());
    ADD_FAILURE() << "no ArchiveError";
  } catch (const ArchiveError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Archivio " + (dir.path() / "canali.txt").string() + ": il file non esiste");
  }
  std::filesystem::create_directory(dir.path() / "canali.txt");
  EXPECT_THROW(load_duct_archive(dir.path().string()), ArchiveError);
}

TEST(DuctArchive, ACodeOutsideTheArchiveIsNoDuct) {
  load_text(record_lines(100, 0, 6, 0, 1, 1) + record_lines(300, 200, 8, 0, 1, 2));
  EXPECT_EQ(archive.duct(2).side_a, 300);
  EXPECT_EQ(archive.duct(1).side_a, 100);
  // Code 0, codes past the count or past 800, and negative codes all give a zeroed record instead
  // of an error; code 50 is labelled as a round duct of diameter 0.
  for (int code : {0, 3, 631, 800, 801, -1}) {
    EXPECT_EQ(archive.duct(code).side_a, 0) << code;
    EXPECT_EQ(archive.duct(code).side_b, 0) << code;
  }
  EXPECT_EQ(duct_label(50), " D=    0       ");
}

TEST(DuctGeometry, LabelEquivalentDiameterAndArea) {
  load_text(record_lines(100, 0, 6, 0, 1, 1) + record_lines(300, 200, 8, 0, 1, 2) +
            record_lines(65535, 65535, 0, 0, 0, 0));
  // A zero side B means a round duct: its label is " D=", its diameter is side A, and its area is
  // pi times d squared over 4.
  EXPECT_EQ(duct_label(1), " D=  100       ");
  EXPECT_EQ(equivalent_diameter(1), 100.0);
  EXPECT_NEAR(duct_area(1), 7853.98, 0.005);
  EXPECT_DOUBLE_EQ(duct_area(1), std::numbers::pi * 100 * 100 / 4);

  EXPECT_EQ(duct_label(2), "   300X  200   ");
  // A rectangle uses 1.3 times (a·b) to the power 0.625 over (a+b) to the power 0.25: for 300 by
  // 200 that is about 266.4, and the area is a·b, which is 60000.
  EXPECT_DOUBLE_EQ(equivalent_diameter(2), 1.3 * std::pow(60000.0, 0.625) / std::pow(500.0, 0.25));
  EXPECT_NEAR(equivalent_diameter(2), 266.4, 0.05);
  EXPECT_EQ(duct_area(2), 60000.0);

  EXPECT_EQ(duct_label(3), " 65535X65535   ");
  // The label stays 15 characters even when both sides have five digits.
  EXPECT_EQ(duct_label(3).size(), 15u);
}

}  // namespace

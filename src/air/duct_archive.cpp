#include "air/duct_archive.h"

#include <cmath>
#include <numbers>

#include "base/text_helpers.h"
#include "water/pipe_archive.h"

namespace {

constexpr std::size_t kLineWidth = 130;

// What a code outside the archive describes: no duct.
constexpr TDuctRecord kNoDuct{};

// The integer at the start of a line, after blanks: an optional sign and the digits
// that follow it; a line that does not begin with a number gives 0. The result is the
// number modulo 2^64, so that cutting it to a field's width keeps the low bits of the
// number as written, however long it is.
std::uint64_t line_integer(const std::string& line) {
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  bool negative = false;
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';
  std::uint64_t value = 0;
  for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
    value = value * 10 + static_cast<std::uint64_t>(line[i] - '0');
  return negative ? ~value + 1 : value;
}

}  // namespace

const TDuctRecord& DuctArchive::duct(std::int32_t code) const {
  return code >= 1 && code <= count ? records[static_cast<std::size_t>(code)] : kNoDuct;
}

DuctArchive load_duct_archive(const std::string& folder) {
  const std::string file_name = archive_path(folder, "canali.txt");
  InputFile file = open_archive(file_name);
  DuctArchive archive;
  try {
    // Each line is kept up to 130 characters; the rest of a longer line is skipped.
    LineReader in(file);
    std::string line;
    while (!in.at_end()) {
      if (archive.count == DUCT_TABLE_SIZE)
        throw ArchiveError("Archivio " + file_name + ": contiene piu di " +
                           std::to_string(DUCT_TABLE_SIZE) +
                           " canali, il massimo che il programma accetta");
      std::uint64_t v[6];
      for (std::uint64_t& value : v) {
        in.next(line, kLineWidth);  // a line beyond the end of the file reads as empty
        value = line_integer(line);
      }
      TDuctRecord& r = archive.records[static_cast<std::size_t>(++archive.count)];
      r.side_a = static_cast<std::uint16_t>(v[0]);
      r.side_b = static_cast<std::uint16_t>(v[1]);
      r.thickness_tenths = static_cast<std::int16_t>(static_cast<std::uint16_t>(v[2]));
      r.spare = static_cast<std::int16_t>(static_cast<std::uint16_t>(v[3]));
      r.material = static_cast<std::uint8_t>(v[4]);
      r.duct_class = static_cast<std::uint8_t>(v[5]);
    }
  } catch (const InputFileError& e) {
    throw ArchiveError("Archivio " + file_name + ": " + e.what());
  }
  return archive;
}

std::string duct_label(const DuctArchive& archive, std::int32_t code) {
  const TDuctRecord& d = archive.duct(code);
  if (d.side_b > 0)
    return pad_cut(" " + format_int(d.side_a, 5) + "X" + format_int(d.side_b, 5), 15);
  return pad_cut(" D=" + format_int(d.side_a, 5), 15);
}

double equivalent_diameter_of(double side_a, double side_b) {
  const double a = side_a;
  const double b = side_b;
  if (b > 0) return 1.3 * power(a * b, 0.625) / power(a + b, 0.25);
  return a;
}

double equivalent_diameter(const DuctArchive& archive, std::int32_t code) {
  const TDuctRecord& d = archive.duct(code);
  return equivalent_diameter_of(d.side_a, d.side_b);
}

double duct_area(const DuctArchive& archive, std::int32_t code) {
  const TDuctRecord& d = archive.duct(code);
  const double a = d.side_a;
  const double b = d.side_b;
  if (d.side_b != 0) return a * b;
  return std::numbers::pi * a * a / 4;
}

std::uint16_t last_circular_duct(const DuctArchive& archive) {
  std::int32_t code = 0;
  while (code < archive.count && archive.records[static_cast<std::size_t>(code) + 1].side_b == 0)
    ++code;
  return static_cast<std::uint16_t>(code);
}

// The duct archive canali.txt: plain text, six integer lines per duct, read once
// at start into a table of 800 records that is only read afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct TDuctRecord {
  std::uint16_t side_a = 0;           // diameter, or side A, mm
  std::uint16_t side_b = 0;           // side B, mm; 0 for a circular duct
  std::int16_t thickness_tenths = 0;  // wall thickness in tenths of a mm
  std::int16_t spare = 0;
  std::uint8_t material = 0;
  std::uint8_t duct_class = 0;
};

inline constexpr int DUCT_TABLE_SIZE = 800;

struct DuctArchive {
  std::array<TDuctRecord, DUCT_TABLE_SIZE + 1> records{};  // codes 1..count; the rest empty
  std::int32_t count = 0;

  // The record of `code`; an empty one (side A 0) for a code outside 1..count.
  const TDuctRecord& duct(std::int32_t code) const;
};

// Reads "canali.txt" from `folder` (the current directory when empty); raises
// ArchiveError (water/pipe_archive.h) when it cannot be read or holds more than 800
// records.
DuctArchive load_duct_archive(const std::string& folder = "");
std::string duct_label(const DuctArchive& archive, std::int32_t code);      // 15 characters
double equivalent_diameter(const DuctArchive& archive, std::int32_t code);  // mm
double duct_area(const DuctArchive& archive, std::int32_t code);            // mm2
// The equivalent diameter (mm) of sides A and B (B = 0: a circular duct of diameter A).
double equivalent_diameter_of(double side_a, double side_b);
// The last code of the circular series: the leading run of ducts of the archive whose
// side B is 0. The rectangular series runs from the next code to the archive's count.
std::uint16_t last_circular_duct(const DuctArchive& archive);

/*
 * Builds pipe and series records in memory for the water tests and writes an archive's tables out
 * as the two binary archive files. make_pipe and make_series start from a zeroed record, copy the
 * name cut to 15 or 40 bytes together with its length, and fill in the figures.
 * clear_archive_tables replaces the whole archive, so it has to run before any records are put
 * into the tables. write_archive_files dumps the records byte for byte: series 1 to 30, then a
 * blank record 0 followed by pipes 1 to 443.
 */
#include "water_fixture.h"

#include <algorithm>
#include <cstring>
#include <fstream>

TPipeRecord make_pipe(const std::string& name, double outer, double inner, int series) {
  TPipeRecord p{};
  // A longer name is cut to its first 15 bytes (a 20-byte name keeps 15), and the bytes after the
  // length stay zero from the value-initialised record.
  p.name_length = static_cast<std::uint8_t>(std::min<std::size_t>(name.size(), 15));
  std::memcpy(p.name_chars, name.data(), p.name_length);
  p.outer_diameter = outer;
  p.inner_diameter = inner;
  p.series = static_cast<std::uint8_t>(series);
  return p;
}

TSeriesRecord make_series(const std::string& name, double density, double roughness, int first_pipe,
                          int last_pipe) {
  TSeriesRecord s{};
  // Series names are cut at 40 bytes, so the 40-character name in LongTextsAreCut survives whole.
  s.name_length = static_cast<std::uint8_t>(std::min<std::size_t>(name.size(), 40));
  std::memcpy(s.name_chars, name.data(), s.name_length);
  s.density = density;
  s.roughness = roughness;
  s.first_pipe = static_cast<std::uint16_t>(first_pipe);
  s.last_pipe = static_cast<std::uint16_t>(last_pipe);
  return s;
}

void clear_archive_tables(PipeArchive& archive, int pipes, int series) {
  // Assigning a fresh archive also drops any records set earlier, so the counts are the only thing
  // this leaves set.
  archive = PipeArchive{};
  archive.pipe_count = pipes;
  archive.series_count = series;
}

void write_archive_files(const PipeArchive& archive, const std::filesystem::path& folder) {
  std::ofstream series_file(folder / "nserie6.dat", std::ios::binary);
  // Only indices 1 to 30 are written; series[0] never reaches the file.
  for (int k = 1; k <= 30; ++k)
    series_file.write(reinterpret_cast<const char*>(&archive.series[k]), sizeof(TSeriesRecord));
  std::ofstream pipe_file(folder / "tubi.dat", std::ios::binary);
  for (int r = 0; r <= 443; ++r) {
    // Record 0 is always written blank, whatever archive.pipes[0] holds, so file record r is pipe
    // r.
    TPipeRecord p = r == 0 ? TPipeRecord{} : archive.pipes[r];
    pipe_file.write(reinterpret_cast<const char*>(&p), sizeof p);
  }
}

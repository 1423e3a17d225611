#include "water/pipe_archive.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <vector>

#include "base/text_helpers.h"

// The records are copied byte for byte from the files, which are little-endian.
static_assert(std::endian::native == std::endian::little);

std::array<TPipeRecord, PIPE_TABLE_SIZE> pipe_table{};
std::array<TSeriesRecord, SERIES_TABLE_SIZE> series_table{};
int pipe_count = 0;
int series_count = 0;
TPipeRecord current_pipe{};
std::int32_t selected_pipe = 0;

namespace {

constexpr int kSeriesRecords = 30;
constexpr int kPipeRecords = 443;  // records 1..443; record 0 is not read

// Reads `count` records of `size` bytes from record `first` on. A file that cannot be
// opened, or that ends before the last record, raises ArchiveError naming the file.
std::vector<char> read_records(const std::string& file_name, std::size_t size, int first,
                               int count) {
  const std::string what = "Archivio " + file_name + ": ";
  InputFile in = open_archive(file_name);
  const std::size_t needed = size * static_cast<std::size_t>(first + count);
  if (in.size() < needed)
    throw ArchiveError(what + "file troppo corto: " + std::to_string(in.size()) +
                       " byte, ne servono " + std::to_string(needed) + " (" +
                       std::to_string(first + count) + " record da " + std::to_string(size) +
                       " byte)");
  std::vector<char> bytes(size * static_cast<std::size_t>(count));
  try {
    if (in.read_at(size * static_cast<std::size_t>(first), bytes.data(), bytes.size()) !=
        bytes.size())
      throw ArchiveError(what + "errore di lettura");
  } catch (const InputFileError& e) {
    throw ArchiveError(what + e.what());
  }
  return bytes;
}

bool series_record_accepted(const TSeriesRecord& r) {
  return r.name_length != 0 && r.density > 0 && r.density < 11000 && r.roughness < 5000;
}

void write_builtin_series(int code, const char* name, std::uint16_t first, std::uint16_t last) {
  TSeriesRecord& s = series_table[code];
  s = TSeriesRecord{};
  const std::size_t n = std::min(std::strlen(name), sizeof s.name_chars);
  s.name_length = static_cast<std::uint8_t>(n);
  std::memcpy(s.name_chars, name, n);
  s.density = 7850.0;
  s.roughness = 200.0;
  s.first_pipe = first;
  s.last_pipe = last;
}

}  // namespace

std::string archive_path(const std::string& folder, const char* name) {
  if (folder.empty()) return name;
  return (std::filesystem::path(folder) / name).string();
}

InputFile open_archive(const std::string& file_name) {
  try {
    return InputFile(file_name);
  } catch (const InputFileError& e) {
    throw ArchiveError("Archivio " + file_name + ": " + e.what());
  }
}

std::string TPipeRecord::name() const {
  return std::string(name_chars, std::min<std::size_t>(name_length, sizeof name_chars));
}

std::string TSeriesRecord::name() const {
  return std::string(name_chars, std::min<std::size_t>(name_length, sizeof name_chars));
}

void load_archives(const std::string& folder) {
  series_count = kSeriesRecords;
  pipe_count = kPipeRecords;
  pipe_table.fill(TPipeRecord{});
  series_table.fill(TSeriesRecord{});
  load_series_archive(archive_path(folder, "nserie6.dat"));
  load_pipe_archive(archive_path(folder, "tubi.dat"));
}

void load_series_archive(const std::string& file_name) {
  const std::vector<char> bytes = read_records(file_name, sizeof(TSeriesRecord), 0, series_count);
  for (int k = 0; k < series_count; ++k) {
    TSeriesRecord r;
    std::memcpy(&r, bytes.data() + sizeof r * k, sizeof r);
    if (series_record_accepted(r)) series_table[k + 1] = r;
  }
}

void reset_series_ranges() {
  for (int s = 1; s <= 40; ++s) {
    series_table[s].first_pipe = 0;
    series_table[s].last_pipe = 0;
  }
}

void load_pipe_archive(const std::string& file_name) {
  write_builtin_series(SERIES_CIRCULAR_DUCTS, "CIRCOLARI     lam zinc", 1, 43);
  write_builtin_series(SERIES_RECTANGULAR_DUCTS, "RETTANGOLARI  lam zinc", 44, 683);
  reset_series_ranges();
  const std::vector<char> bytes = read_records(file_name, sizeof(TPipeRecord), 1, pipe_count);
  int previous = 0;
  for (int r = 1; r <= pipe_count; ++r) {
    std::memcpy(&current_pipe, bytes.data() + sizeof current_pipe * (r - 1), sizeof current_pipe);
    const int s = current_pipe.series;
    if (s >= SERIES_TABLE_SIZE)
      throw ArchiveError("Archivio " + file_name + ": il tubo " + std::to_string(r) +
                         " ha la serie " + std::to_string(s) + ", oltre il massimo di " +
                         std::to_string(SERIES_TABLE_SIZE - 1));
    pipe_table[r] = current_pipe;
    if (r == 1) series_table[1].first_pipe = 1;
    if (r > 1 && s == previous) series_table[s].last_pipe = static_cast<std::uint16_t>(r);
    if (r > 1 && s != previous) series_table[s].first_pipe = static_cast<std::uint16_t>(r);
    previous = s;
  }
}

void select_pipe(std::int32_t i) {
  if (i >= 1 && i < PIPE_TABLE_SIZE) current_pipe = pipe_table[i];
}

std::string pipe_name_text(std::int32_t i) {
  select_pipe(i);
  return pad_cut(current_pipe.name(), 15);
}

double pipe_mass_per_metre(std::int32_t i) {
  select_pipe(i);
  const double de = current_pipe.outer_diameter;
  const double di = current_pipe.inner_diameter;
  const double density =
      current_pipe.series < SERIES_TABLE_SIZE ? series_table[current_pipe.series].density : 0.0;
  return (de * de - di * di) * (density * std::numbers::pi) / 4000000.0;
}

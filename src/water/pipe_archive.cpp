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

void write_builtin_series(PipeArchive& archive, int code, const char* name, std::uint16_t first,
                          std::uint16_t last) {
  TSeriesRecord& s = archive.series[code];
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

const TPipeRecord& PipeArchive::pipe(std::int32_t code) const {
  static const TPipeRecord empty{};
  if (code < 0 || code >= PIPE_TABLE_SIZE) return empty;
  return pipes[static_cast<std::size_t>(code)];
}

const TSeriesRecord& PipeArchive::series_of(int code) const {
  static const TSeriesRecord empty{};
  if (code < 0 || code >= SERIES_TABLE_SIZE) return empty;
  return series[static_cast<std::size_t>(code)];
}

const PipeArchive& empty_pipe_archive() {
  static const PipeArchive empty;
  return empty;
}

PipeChoice choose_pipe(const PipeArchive& archive, std::int32_t code, const PipeChoice& held) {
  PipeChoice choice{code, held.pipe};
  if (code >= 1 && code < PIPE_TABLE_SIZE) choice.pipe = archive.pipes[code];
  return choice;
}

PipeArchive load_pipe_archive(const std::string& folder) {
  PipeArchive archive;
  archive.series_count = kSeriesRecords;
  archive.pipe_count = kPipeRecords;
  read_series_file(archive, archive_path(folder, "nserie6.dat"));
  read_pipe_file(archive, archive_path(folder, "tubi.dat"));
  return archive;
}

void read_series_file(PipeArchive& archive, const std::string& file_name) {
  const std::vector<char> bytes =
      read_records(file_name, sizeof(TSeriesRecord), 0, archive.series_count);
  for (int k = 0; k < archive.series_count; ++k) {
    TSeriesRecord r;
    std::memcpy(&r, bytes.data() + sizeof r * k, sizeof r);
    if (series_record_accepted(r)) archive.series[k + 1] = r;
  }
}

void read_pipe_file(PipeArchive& archive, const std::string& file_name) {
  write_builtin_series(archive, SERIES_CIRCULAR_DUCTS, "CIRCOLARI     lam zinc", 1, 43);
  write_builtin_series(archive, SERIES_RECTANGULAR_DUCTS, "RETTANGOLARI  lam zinc", 44, 683);
  // The ranges of the archive's series are rebuilt from the pipes.
  for (int s = 1; s <= 40; ++s) {
    archive.series[s].first_pipe = 0;
    archive.series[s].last_pipe = 0;
  }
  const std::vector<char> bytes =
      read_records(file_name, sizeof(TPipeRecord), 1, archive.pipe_count);
  int previous = 0;
  for (int r = 1; r <= archive.pipe_count; ++r) {
    TPipeRecord pipe;
    std::memcpy(&pipe, bytes.data() + sizeof pipe * (r - 1), sizeof pipe);
    const int s = pipe.series;
    if (s >= SERIES_TABLE_SIZE)
      throw ArchiveError("Archivio " + file_name + ": il tubo " + std::to_string(r) +
                         " ha la serie " + std::to_string(s) + ", oltre il massimo di " +
                         std::to_string(SERIES_TABLE_SIZE - 1));
    archive.pipes[r] = pipe;
    TSeriesRecord& series = archive.series[s];
    if (r == 1) archive.series[1].first_pipe = 1;
    if (r > 1 && s == previous) series.last_pipe = static_cast<std::uint16_t>(r);
    if (r > 1 && s != previous) series.first_pipe = static_cast<std::uint16_t>(r);
    previous = s;
  }
}

std::string pipe_name_text(const TPipeRecord& pipe) {
  return pad_cut(pipe.name(), 15);
}

double pipe_mass_per_metre(const PipeArchive& archive, const TPipeRecord& pipe) {
  const double de = pipe.outer_diameter;
  const double di = pipe.inner_diameter;
  const double density = archive.series_of(pipe.series).density;
  return (de * de - di * di) * (density * std::numbers::pi) / 4000000.0;
}

// The pipe and series archives: nserie6.dat holds 72-byte series records and
// tubi.dat 40-byte pipe records (record 0 unused), little-endian, doubles in IEEE
// 754, texts length-prefixed single-byte. Both are read once at start into one
// read-only PipeArchive, which the program's start hands to what needs it.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "base/input_file.h"

#pragma pack(push, 1)
// One pipe, 40 bytes, the same layout in tubi.dat and in memory.
struct TPipeRecord {
  std::uint8_t name_length;  // 0..15
  char name_chars[15];
  double outer_diameter;  // mm
  double inner_diameter;  // mm
  std::uint8_t series;    // series code, 0 = none
  std::uint8_t filler[7];
  std::string name() const;  // the name, cut to its 15 characters
};
// One series, 72 bytes, the same layout in nserie6.dat and in memory.
struct TSeriesRecord {
  std::uint8_t name_length;  // 0..40
  char name_chars[40];
  std::uint8_t filler1[7];
  double density;    // kg/m3 of the pipe material
  double roughness;  // micrometres
  std::uint16_t first_pipe;
  std::uint16_t last_pipe;
  std::uint8_t filler2[4];
  std::string name() const;  // the name, cut to its 40 characters
};
#pragma pack(pop)
static_assert(sizeof(TPipeRecord) == 40);
static_assert(sizeof(TSeriesRecord) == 72);

inline constexpr int PIPE_TABLE_SIZE = 701;    // codes 0..700
inline constexpr int SERIES_TABLE_SIZE = 101;  // codes 0..100
inline constexpr int SERIES_CIRCULAR_DUCTS = 90;
inline constexpr int SERIES_RECTANGULAR_DUCTS = 91;

// The series and pipe archives as read at start, never changed after: the pipes under
// their record numbers (record 0 empty), the series under their codes, the two
// built-in duct series and the pipe ranges rebuilt from the pipes.
struct PipeArchive {
  std::array<TPipeRecord, PIPE_TABLE_SIZE> pipes{};
  std::array<TSeriesRecord, SERIES_TABLE_SIZE> series{};
  int pipe_count = 0;    // 443
  int series_count = 0;  // 30

  // Pipe `code`; the empty record for a code outside 0..700.
  const TPipeRecord& pipe(std::int32_t code) const;
  // Series `code`; the empty record for a code outside 0..100.
  const TSeriesRecord& series_of(int code) const;
};

// An archive with no series and no pipes, for what has been given none.
const PipeArchive& empty_pipe_archive();

// The pipe chosen in the water window: its code (0 when none is chosen) and the pipe in
// hand, the record of the pipe chosen or computed last (kept while the code is 0).
struct PipeChoice {
  std::int32_t code = 0;
  // Kept on an 8-byte boundary, as in the archive's table, so that its doubles are
  // aligned.
  alignas(8) TPipeRecord pipe{};
};
// Chooses pipe `code`: its record comes into hand when 1 <= code <= 700; otherwise the
// pipe in hand of `held` stays.
PipeChoice choose_pipe(const PipeArchive& archive, std::int32_t code, const PipeChoice& held = {});

// An archive that cannot be read at start: the message names the file and the fault.
class ArchiveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The path of archive `name` in `folder` (the name alone when folder is empty).
std::string archive_path(const std::string& folder, const char* name);
// Opens an archive file for reading only; raises ArchiveError naming the file when it
// does not exist, is not a regular file (a folder, a FIFO, a device) or cannot be opened.
InputFile open_archive(const std::string& file_name);

// Reads "nserie6.dat" then "tubi.dat" from `folder` (the current directory when empty).
// Raises ArchiveError.
PipeArchive load_pipe_archive(const std::string& folder = "");
// The two steps of load_pipe_archive: the series_count series records of `file_name`,
// then the pipe_count pipe records with the built-in series and the rebuilt ranges.
void read_series_file(PipeArchive& archive, const std::string& file_name);
void read_pipe_file(PipeArchive& archive, const std::string& file_name);
// The pipe's name padded with blanks to 15 characters.
std::string pipe_name_text(const TPipeRecord& pipe);
// Mass of a pipe in kg/m, with the density of its series.
double pipe_mass_per_metre(const PipeArchive& archive, const TPipeRecord& pipe);

// The pipe and series archives: nserie6.dat holds 72-byte series records and
// tubi.dat 40-byte pipe records (record 0 unused), little-endian, doubles in IEEE
// 754, texts length-prefixed single-byte. Both are read once at start.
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

extern std::array<TPipeRecord, PIPE_TABLE_SIZE> pipe_table;
extern std::array<TSeriesRecord, SERIES_TABLE_SIZE> series_table;
extern int pipe_count;    // 443
extern int series_count;  // 30
extern TPipeRecord current_pipe;
extern std::int32_t selected_pipe;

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

// Start-up step of the pipe unit: reads "nserie6.dat" then "tubi.dat" from `folder`
// (the current directory when empty). Raises ArchiveError.
void load_archives(const std::string& folder = "");
void load_series_archive(const std::string& file_name);
void load_pipe_archive(const std::string& file_name);
void reset_series_ranges();
// Copies entry i into current_pipe when 1 <= i <= 700; otherwise nothing.
void select_pipe(std::int32_t i);
// The pipe's name padded with blanks to 15 characters.
std::string pipe_name_text(std::int32_t i);
// Mass of pipe i in kg/m.
double pipe_mass_per_metre(std::int32_t i);

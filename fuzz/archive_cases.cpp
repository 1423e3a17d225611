// The archive readers fed with arbitrary bytes: a file too short must be refused, any
// other file read without a fault, and the tables must hold what the records say.
#include <cmath>
#include <cstring>
#include <string>

#include "air/duct_archive.h"
#include "reader_cases.h"
#include "water/pipe_archive.h"

namespace {

constexpr int kSeries = 30;
constexpr int kPipes = 443;

bool all_zero(const void* p, std::size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  for (std::size_t i = 0; i < n; ++i)
    if (b[i] != 0) return false;
  return true;
}

// The per-pipe operations over the loaded codes and the codes around the table's
// ends: names of 15 characters.
std::string check_pipe_operations(const PipeArchive& archive) {
  for (int code : {-1, 0, PIPE_TABLE_SIZE - 1, PIPE_TABLE_SIZE, PIPE_TABLE_SIZE + 1}) {
    if (pipe_name_text(archive.pipe(code)).size() != 15)
      return "pipe_name_text is not 15 characters";
    (void)pipe_mass_per_metre(archive, archive.pipe(code));
  }
  for (int code = 1; code <= kPipes; ++code) {
    if (pipe_name_text(archive.pipe(code)).size() != 15)
      return "pipe_name_text is not 15 characters";
    (void)pipe_mass_per_metre(archive, archive.pipe(code));
  }
  return {};
}

}  // namespace

std::string series_archive_case(std::string_view bytes) {
  const std::string file = write_case_file("nserie6.dat", bytes);
  PipeArchive archive;
  archive.series_count = kSeries;
  archive.pipe_count = kPipes;
  const bool long_enough = bytes.size() >= sizeof(TSeriesRecord) * kSeries;
  try {
    read_series_file(archive, file);
  } catch (const ArchiveError&) {
    if (long_enough) return "a series archive of 30 whole records was refused";
    return {};
  }
  if (!long_enough) return "a series archive shorter than 30 records was accepted";
  if (!all_zero(&archive.series[0], sizeof(TSeriesRecord))) return "series 0 was written";
  for (int k = 0; k < kSeries; ++k) {
    TSeriesRecord r;
    std::memcpy(&r, bytes.data() + sizeof r * k, sizeof r);
    const bool accepted =
        r.name_length != 0 && r.density > 0 && r.density < 11000 && r.roughness < 5000;
    const TSeriesRecord& held = archive.series[k + 1];
    if (accepted ? std::memcmp(&held, &r, sizeof r) != 0 : !all_zero(&held, sizeof held))
      return "series " + std::to_string(k + 1) + " does not hold what its record says";
    if (held.name().size() > 40) return "a series name longer than 40 characters";
  }
  for (int s = kSeries + 1; s < SERIES_TABLE_SIZE; ++s)
    if (!all_zero(&archive.series[s], sizeof(TSeriesRecord)))
      return "series " + std::to_string(s) + " beyond the file was written";
  return {};
}

std::string pipe_archive_case(std::string_view bytes) {
  const std::string file = write_case_file("tubi.dat", bytes);
  PipeArchive archive;
  archive.series_count = kSeries;
  archive.pipe_count = kPipes;
  const bool long_enough = bytes.size() >= sizeof(TPipeRecord) * (kPipes + 1);
  bool series_out_of_range = false;
  if (long_enough)
    for (int r = 1; r <= kPipes; ++r)
      series_out_of_range =
          series_out_of_range ||
          static_cast<unsigned char>(bytes[sizeof(TPipeRecord) * r + 32]) >= SERIES_TABLE_SIZE;
  try {
    read_pipe_file(archive, file);
  } catch (const ArchiveError&) {
    if (long_enough && !series_out_of_range)
      return "a pipe archive of 444 whole records was refused";
    return check_pipe_operations(archive);
  }
  if (!long_enough) return "a pipe archive shorter than 444 records was accepted";
  if (series_out_of_range) return "a pipe of series above 100 was accepted";
  for (int r = 1; r <= kPipes; ++r)
    if (std::memcmp(&archive.pipes[r], bytes.data() + sizeof(TPipeRecord) * r,
                    sizeof(TPipeRecord)) != 0)
      return "pipe " + std::to_string(r) + " does not hold its record";
  for (int r = kPipes + 1; r < PIPE_TABLE_SIZE; ++r)
    if (!all_zero(&archive.pipes[r], sizeof(TPipeRecord)))
      return "pipe " + std::to_string(r) + " beyond the file was written";
  for (int s = 0; s < SERIES_TABLE_SIZE; ++s) {
    const TSeriesRecord& t = archive.series[s];
    const bool builtin = s == SERIES_CIRCULAR_DUCTS || s == SERIES_RECTANGULAR_DUCTS;
    if (!builtin && (t.first_pipe > kPipes || t.last_pipe > kPipes))
      return "series " + std::to_string(s) + " has a range beyond the pipes";
  }
  return check_pipe_operations(archive);
}

namespace {

// The number of records in a text: lines as getline finds them, six to a record, the
// last record possibly cut short.
long expected_duct_records(std::string_view text) {
  long lines = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    ++lines;
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return (lines + 5) / 6;
}

}  // namespace

std::string duct_archive_case(std::string_view bytes) {
  write_case_file("canali.txt", bytes);
  const long expected = expected_duct_records(bytes);
  DuctArchive archive;
  try {
    archive = load_duct_archive(case_folder());
  } catch (const ArchiveError&) {
    if (expected <= DUCT_TABLE_SIZE) return "a duct archive within 800 records was refused";
    return {};
  }
  if (expected > DUCT_TABLE_SIZE) return "a duct archive of more than 800 records was accepted";
  if (archive.count != expected)
    return "duct_count " + std::to_string(archive.count) + " for " + std::to_string(expected) +
           " records";
  // Every loaded duct, and codes outside the loaded ones (which describe no duct):
  // labels of 15 characters and finite sizes.
  auto check = [&archive](int code) -> std::string {
    if (duct_label(archive, code).size() != 15) return "duct_label is not 15 characters";
    if (!std::isfinite(equivalent_diameter(archive, code)) ||
        !std::isfinite(duct_area(archive, code)))
      return "duct " + std::to_string(code) + " has no finite size";
    return {};
  };
  for (int code = -1; code <= archive.count + 1; ++code)
    if (std::string broken = check(code); !broken.empty()) return broken;
  for (int code : {DUCT_TABLE_SIZE, DUCT_TABLE_SIZE + 1})
    if (std::string broken = check(code); !broken.empty()) return broken;
  return {};
}

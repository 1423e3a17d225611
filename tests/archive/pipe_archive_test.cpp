// The series and pipe archives read from small archives written in a temporary folder.
#include "water/pipe_archive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <vector>

#include "air/duct_archive.h"
#include "archive/archive_bytes.h"
#include "support/temp_dir.h"

using archive_bytes::pipe_record;
using archive_bytes::series_record;

namespace {

// 30 accepted series records; record k is named "S<k+1>".
std::vector<std::string> plain_series() {
  // Record k gets density 1000+k and roughness 10+k, so the last one (k = 29) carries roughness
  // 39. The trailing 77 and 88 fill the range fields, which the loader is expected to overwrite.
  std::vector<std::string> records;
  for (int k = 0; k < 30; ++k)
    records.push_back(series_record("S" + std::to_string(k + 1), 1000.0 + k, 10.0 + k, 77, 88));
  return records;
}

// 443 pipes: 1-5 series 1, 6 series 2 alone, 7-9 series 3, the rest series 4.
std::vector<std::string> plain_pipes() {
  std::vector<std::string> records;
  for (int r = 1; r <= 443; ++r) {
    // Pipe r goes to series 1 for r ≤ 5, series 2 for r = 6, series 3 for 7–9 and series 4 for the
    // rest. For example, r = 7 fails the first two tests and falls to 3.
    const unsigned s = r <= 5 ? 1 : r == 6 ? 2 : r <= 9 ? 3 : 4;
    // Diameters follow the record number: outer 10+r and inner 8+r. So P443 is read back as 453
    // and 451.
    records.push_back(pipe_record("P" + std::to_string(r), 10.0 + r, 8.0 + r, s));
  }
  return records;
}

// Records are concatenated with nothing between them, so the file sizes checked below are plain
// multiples of the record size.
std::string joined(const std::vector<std::string>& records) {
  std::string bytes;
  for (const std::string& r : records) bytes += r;
  return bytes;
}

void write_archives(const TempDir& dir, const std::vector<std::string>& series,
                    const std::vector<std::string>& pipes) {
  // The series archive starts directly with its first record, which loads as series 1.
  dir.write("nserie6.dat", joined(series));
  // 40 zero bytes fill the slot of pipe record 0, so the r-th record written becomes pipe r. The
  // size checks below count that slot: 444 × 40 = 17760 bytes.
  dir.write("tubi.dat", std::string(40, '\0') + joined(pipes));
}

TEST(SeriesArchive, RecordKBecomesSeriesKPlusOneAndRangesFromTheFileAreRebuilt) {
  TempDir dir;
  write_archives(dir, plain_series(), plain_pipes());
  const PipeArchive archive = load_pipe_archive(dir.path().string());
  EXPECT_EQ(archive.series_count, 30);
  EXPECT_EQ(archive.pipe_count, 443);
  // Index 0 of the series table stays empty because file record k lands at index k+1.
  EXPECT_EQ(archive.series[0].name_length, 0);
  EXPECT_EQ(archive.series[1].name(), "S1");
  EXPECT_EQ(archive.series[1].density, 1000.0);
  EXPECT_EQ(archive.series[30].name(), "S30");
  EXPECT_EQ(archive.series[30].roughness, 39.0);
  // Entries past series_count stay empty.
  EXPECT_EQ(archive.series[31].name_length, 0);
  // Series without pipes: the file's 77/88 are reset.
  EXPECT_EQ(archive.series[30].first_pipe, 0);
  EXPECT_EQ(archive.series[30].last_pipe, 0);
}

TEST(SeriesArchive, AcceptanceLimits) {
  struct Case {
    const char* what;
    std::string name;
    double density, roughness;
    bool loaded;
  };
  // From the cases, density must be above 0 and below 11000, roughness below 5000, and the name
  // must hold at least one character. A 40-character name is the longest tried and is accepted.
  const Case cases[] = {
      {"density just below the limit", "A", 10999.9, 10, true},
      {"density at the limit", "A", 11000, 10, false},
      {"density zero", "A", 0, 10, false},
      {"density negative", "A", -5, 10, false},
      {"roughness just below the limit", "A", 7850, 4999.9, true},
      {"roughness at the limit", "A", 7850, 5000, false},
      {"empty name", "", 7850, 10, false},
      {"name of 40 characters", std::string(40, 'N'), 7850, 10, true},
  };
  std::vector<std::string> series = plain_series();
  for (std::size_t i = 0; i < std::size(cases); ++i)
    series[i + 2] = series_record(cases[i].name, cases[i].density, cases[i].roughness);
  TempDir dir;
  write_archives(dir, series, plain_pipes());
  const PipeArchive archive = load_pipe_archive(dir.path().string());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const TSeriesRecord& s = archive.series[i + 3];
    SCOPED_TRACE(cases[i].what);
    if (cases[i].loaded) {
      EXPECT_EQ(s.name(), cases[i].name);
      EXPECT_EQ(s.density, cases[i].density);
      EXPECT_EQ(s.roughness, cases[i].roughness);
    } else {
      // A refused record leaves an entry with name, density and roughness all zero.
      EXPECT_EQ(s.name_length, 0);
      EXPECT_EQ(s.density, 0.0);
      EXPECT_EQ(s.roughness, 0.0);
    }
  }
}

TEST(PipeArchive, RangeRebuildAndBuiltInSeries) {
  TempDir dir;
  write_archives(dir, plain_series(), plain_pipes());
  const PipeArchive archive = load_pipe_archive(dir.path().string());
  const struct {
    int series, first, last;
  } expected[] = {{1, 1, 5}, {2, 6, 0}, {3, 7, 9}, {4, 10, 443}, {5, 0, 0}};
  for (const auto& e : expected) {
    SCOPED_TRACE("series " + std::to_string(e.series));
    EXPECT_EQ(archive.series[e.series].first_pipe, e.first);
    EXPECT_EQ(archive.series[e.series].last_pipe, e.last);
  }
  // The two built-in duct series exist although the series file never writes them. They have fixed
  // names, density 7850, roughness 200 and ranges 1–43 and 44–683.
  const TSeriesRecord& circular = archive.series[SERIES_CIRCULAR_DUCTS];
  EXPECT_EQ(circular.name(), "CIRCOLARI     lam zinc");
  EXPECT_EQ(circular.density, 7850.0);
  EXPECT_EQ(circular.roughness, 200.0);
  EXPECT_EQ(circular.first_pipe, 1);
  EXPECT_EQ(circular.last_pipe, 43);
  const TSeriesRecord& rectangular = archive.series[SERIES_RECTANGULAR_DUCTS];
  EXPECT_EQ(rectangular.name(), "RETTANGOLARI  lam zinc");
  EXPECT_EQ(rectangular.density, 7850.0);
  EXPECT_EQ(rectangular.roughness, 200.0);
  EXPECT_EQ(rectangular.first_pipe, 44);
  EXPECT_EQ(rectangular.last_pipe, 683);
  // The pipes are stored under their record numbers; the last one read stays current.
  EXPECT_EQ(archive.pipes[0].name_length, 0);
  // pipes[1] is the first record after the zero-filled slot.
  EXPECT_EQ(archive.pipes[1].name(), "P1");
  EXPECT_EQ(archive.pipes[443].name(), "P443");
  EXPECT_EQ(archive.pipes[443].outer_diameter, 453.0);
  EXPECT_EQ(archive.pipes[443].inner_diameter, 451.0);
  // Entries after pipe_count stay empty.
  EXPECT_EQ(archive.pipes[444].name_length, 0);
}

TEST(PipeArchive, SelectPipe) {
  TempDir dir;
  write_archives(dir, plain_series(), plain_pipes());
  const PipeArchive archive = load_pipe_archive(dir.path().string());
  // choose_pipe takes the previous choice and returns the next one; assigning it back is what
  // carries the state between calls.
  PipeChoice choice;
  const auto select_pipe = [&](std::int32_t code) { choice = choose_pipe(archive, code, choice); };
  // This is a reference into choice, so each check sees the latest assignment.
  const TPipeRecord& current_pipe = choice.pipe;
  select_pipe(7);
  // Code 0 is ignored, so the earlier choice P7 remains.
  select_pipe(0);
  EXPECT_EQ(current_pipe.name(), "P7");
  // 701 and -1 are refused in the same way, keeping P7. 500 and 700 are taken even though they lie
  // past pipe_count.
  select_pipe(701);
  EXPECT_EQ(current_pipe.name(), "P7");
  select_pipe(-1);
  EXPECT_EQ(current_pipe.name(), "P7");
  select_pipe(500);  // beyond pipe_count: an empty entry
  EXPECT_EQ(current_pipe.name_length, 0);
  EXPECT_EQ(current_pipe.outer_diameter, 0.0);
  EXPECT_EQ(current_pipe.series, 0);
  // 700 is still accepted and likewise yields an empty entry; only 701 was refused.
  select_pipe(700);
  EXPECT_EQ(current_pipe.name_length, 0);
}

TEST(PipeArchive, NameTextAndMassPerMetre) {
  std::vector<std::string> series = plain_series();
  // File series record 7 becomes series 8. File pipe records 99, 100 and 101 become pipes 100, 101
  // and 102.
  series[7] = series_record("ACCIAIO", 7850, 45);
  std::vector<std::string> pipes = plain_pipes();
  pipes[99] = pipe_record("DN 25", 33.7, 27.3, 8);
  pipes[100] = pipe_record("ABCDEFGHIJKLMNO", 10, 8, 8);
  pipes[101] = pipe_record("X", 10, 8, 0);  // no series: density 0
  TempDir dir;
  write_archives(dir, series, pipes);
  const PipeArchive archive = load_pipe_archive(dir.path().string());

  // pipe_name_text pads to 15 characters. "DN 25" is 5 characters plus 10 spaces, a 15-character
  // name gets no padding, and an empty entry gives 15 spaces.
  EXPECT_EQ(pipe_name_text(archive.pipe(100)), "DN 25          ");
  EXPECT_EQ(pipe_name_text(archive.pipe(101)), "ABCDEFGHIJKLMNO");
  EXPECT_EQ(pipe_name_text(archive.pipe(600)), std::string(15, ' '));

  // Mass per metre is the ring area π(D²−d²)/4 times density, divided by 10^6. Here (1135.69 −
  // 745.29) × 7850 × π / 4 000 000 ≈ 2.407.
  const double expected = (33.7 * 33.7 - 27.3 * 27.3) * 7850 * std::numbers::pi / 4000000;
  EXPECT_DOUBLE_EQ(pipe_mass_per_metre(archive, archive.pipe(100)), expected);
  EXPECT_NEAR(pipe_mass_per_metre(archive, archive.pipe(100)), 2.407, 0.001);
  // Pipe 102 has series 0, whose density is 0, so its mass is 0.
  EXPECT_EQ(pipe_mass_per_metre(archive, archive.pipe(102)), 0.0);
}

TEST(PipeArchive, NameLengthByteAboveTheFieldIsCut) {
  std::vector<std::string> pipes = plain_pipes();
  pipes[0] = pipe_record("ABCDEFGHIJKLMNO", 10, 8, 1);
  // A length byte of 200 exceeds the 15-character pipe name field; the name is cut to those 15
  // characters.
  pipes[0][0] = static_cast<char>(200);
  std::vector<std::string> series = plain_series();
  series[0] = series_record(std::string(40, 'S'), 1000, 1);
  // 41 is one above the 40-character series name field, and that name is cut to 40.
  series[0][0] = static_cast<char>(41);
  TempDir dir;
  write_archives(dir, series, pipes);
  const PipeArchive archive = load_pipe_archive(dir.path().string());
  EXPECT_EQ(archive.pipes[1].name(), "ABCDEFGHIJKLMNO");
  EXPECT_EQ(pipe_name_text(archive.pipe(1)), "ABCDEFGHIJKLMNO");
  EXPECT_EQ(archive.series[1].name(), std::string(40, 'S'));
}

TEST(PipeArchive, StartFailuresNameTheFileAndTheFault) {
  struct Case {
    const char* what;
    std::function<void(const TempDir&)> spoil;
    std::string message;
  };
  // Each case starts from valid archives and spoils one thing. The message must name the folder
  // and contain the expected fault text.
  const Case cases[] = {
      {"no series archive",
       [](const TempDir& d) { std::filesystem::remove(d.path() / "nserie6.dat"); },
       "nserie6.dat: il file non esiste"},
      {"no pipe archive", [](const TempDir& d) { std::filesystem::remove(d.path() / "tubi.dat"); },
       "tubi.dat: il file non esiste"},
      {"series archive is a folder",
       [](const TempDir& d) {
         std::filesystem::remove(d.path() / "nserie6.dat");
         std::filesystem::create_directory(d.path() / "nserie6.dat");
       },
       "nserie6.dat: e una cartella"},
      {"29 series records",
       [](const TempDir& d) { std::filesystem::resize_file(d.path() / "nserie6.dat", 29 * 72); },
       "nserie6.dat: file troppo corto: 2088 byte, ne servono 2160"},
      {"series archive one byte short",
       [](const TempDir& d) {
         // A file just one byte short of 2160 is already refused; here the message is matched only
         // up to the size phrase.
         std::filesystem::resize_file(d.path() / "nserie6.dat", 30 * 72 - 1);
       },
       "nserie6.dat: file troppo corto"},
      {"443 pipe records counting record 0",
       [](const TempDir& d) { std::filesystem::resize_file(d.path() / "tubi.dat", 443 * 40); },
       "tubi.dat: file troppo corto: 17720 byte, ne servono 17760"},
      {"empty pipe archive",
       [](const TempDir& d) { std::filesystem::resize_file(d.path() / "tubi.dat", 0); },
       "tubi.dat: file troppo corto: 0 byte"},
      {"pipe in series 101",
       [](const TempDir& d) {
         std::vector<std::string> pipes = plain_pipes();
         // pipes[6] is pipe 7. Series 101 is one past the highest accepted value, 100.
         pipes[6] = pipe_record("P7", 10, 8, 101);
         write_archives(d, plain_series(), pipes);
       },
       "tubi.dat: il tubo 7 ha la serie 101, oltre il massimo di 100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    write_archives(dir, plain_series(), plain_pipes());
    c.spoil(dir);
    try {
      (void)load_pipe_archive(dir.path().string());
      ADD_FAILURE() << "no ArchiveError";
    } catch (const ArchiveError& e) {
      const std::string text = e.what();
      // dir.path() / "" appends a trailing separator, so the text must contain the folder followed
      // by the separator.
      EXPECT_NE(text.find((dir.path() / "").string()), std::string::npos) << text;
      EXPECT_NE(text.find(c.message), std::string::npos) << text;
    }
  }
}

TEST(PipeArchive, PipeInSeries100IsAccepted) {
  std::vector<std::string> pipes = plain_pipes();
  // pipes[442] is pipe 443, the last record. Series 100 is the upper limit and is accepted.
  pipes[442] = pipe_record("LAST", 10, 8, 100);
  TempDir dir;
  write_archives(dir, plain_series(), pipes);
  const PipeArchive archive = load_pipe_archive(dir.path().string());
  EXPECT_EQ(archive.pipes[443].series, 100);
  // Series 100 lies beyond the 30 series in the file, yet its range is still built from the pipe
  // that names it.
  EXPECT_EQ(archive.series[100].first_pipe, 443);
}

TEST(PipeArchive, EmptyFolderNameReadsTheCurrentDirectory) {
  TempDir dir;
  write_archives(dir, plain_series(), plain_pipes());
  const std::filesystem::path before = std::filesystem::current_path();
  // An empty folder name reads the archives from the current directory, so the process first moves
  // into the temporary folder.
  std::filesystem::current_path(dir.path());
  PipeArchive archive;
  EXPECT_NO_THROW(archive = load_pipe_archive(""));
  // The working directory is restored right after loading, so the rest of this test and later
  // tests run from the original one.
  std::filesystem::current_path(before);
  EXPECT_EQ(archive.pipes[1].name(), "P1");
  try {
    (void)load_pipe_archive("");  // back in a folder without archives
    ADD_FAILURE() << "no ArchiveError";
  } catch (const ArchiveError& e) {
    // With an empty folder the message carries no folder prefix before the file name.
    EXPECT_EQ(std::string(e.what()), "Archivio nserie6.dat: il file non esiste");
  }
}

// Read-only archives in a read-only folder load. Root reads whatever the permissions
// say, so as root the loading runs in a child process that has given up root.
TEST(Archives, ReadOnlyArchivesLoad) {
  TempDir dir;
  write_archives(dir, plain_series(), plain_pipes());
  // A duct archive sits beside the pipe archives, so both loaders are tried in the same read-only
  // folder.
  dir.write("canali.txt", "300\n200\n8\n0\n1\n2\n");
  for (const char* name : {"nserie6.dat", "tubi.dat", "canali.txt"})
    ASSERT_EQ(chmod((dir.path() / name).c_str(), 0444), 0);
  // Files are 0444 and the folder 0555, so loading may need neither write access to the files nor
  // the creation of anything in the folder.
  ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
  // A non-root user is bound by these permissions, so the loaders run directly in the test
  // process.
  if (geteuid() != 0) {
    DuctArchive ducts;
    EXPECT_NO_THROW(ducts = load_duct_archive(dir.path().string()));
    PipeArchive archive;
    EXPECT_NO_THROW(archive = load_pipe_archive(dir.path().string()));
    EXPECT_EQ(archive.pipes[443].name(), "P443");
    EXPECT_EQ(ducts.count, 1);
  } else {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The group is changed before the user, because once root is given up the process may no
      // longer change its group. A failure to drop root ends the child with 3.
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
      PipeArchive archive;
      DuctArchive ducts;
      try {
        ducts = load_duct_archive(dir.path().string());
        archive = load_pipe_archive(dir.path().string());
      } catch (...) {
        // Exit codes tell the parent what failed: 1 for a thrown error, 2 for wrong contents, 0
        // for success. _exit skips the exit handlers and stream flushing inherited from the test
        // process.
        _exit(1);
      }
      _exit(archive.pipes[443].name() == "P443" && ducts.count == 1 ? 0 : 2);
    }
    int status = 0;
    // The parent waits for this child only and requires a normal exit with code 0.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  // Write permission is given back to the folder, since a 0555 folder does not allow removing its
  // files.
  chmod(dir.path().c_str(), 0755);
}

}  // namespace

// The water window driven through the program's script driver: first opening,
// criterion switch, verification and design reports, messages, listings, chart.
#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "base/text_helpers.h"
#include "support/expected_reports.h"
#include "support/italian_locale.h"
#include "support/script_runner.h"
#include "support/temp_dir.h"
#include "water/pipe_archive.h"
#include "water_fixture.h"

namespace {

const char* const kOpen = "click TForm1.BitBtn1\n";
const char* const kEnd = "close TTITH2O\nclick TForm1.BitBtn3\n";

// The values of the n-th line (0-based) that starts with "prefix ".
std::string nth_value(const ScriptRun& run, const std::string& prefix, int n) {
  for (const auto& line : run.lines)
    if (line.rfind(prefix + " ", 0) == 0 && n-- == 0) return line.substr(prefix.size() + 1);
  return "<missing " + prefix + ">";
}

std::string text_of(const ScriptRun& run, const std::string& prefix, int n = 0) {
  return unquote(nth_value(run, prefix, n));
}

std::string cell(const ScriptRun& run, int col, int row, int n = 0) {
  return text_of(run, "Tform7.StringGrid1 cell " + std::to_string(col) + " " + std::to_string(row),
                 n);
}

// The report lines shown by the n-th dump of the viewer (one column, 79 characters).
std::vector<std::string> shown_report(const ScriptRun& run, int lines, int n = 0) {
  std::vector<std::string> shown;
  for (int row = 0; row < lines; ++row) shown.push_back(cell(run, 0, row, n));
  return shown;
}

// Report lines as the viewer's grid shows them: 79 characters each, blank rows after
// the report up to `rows`.
std::vector<std::string> as_shown(const std::vector<std::string>& lines, std::size_t rows = 0) {
  std::vector<std::string> shown;
  for (const auto& l : lines) shown.push_back(pad_cut(l, 79));
  while (shown.size() < rows) shown.push_back(std::string(79, ' '));
  return shown;
}

std::vector<std::string> messages(const ScriptRun& run) {
  std::vector<std::string> found;
  for (const auto& l : run.with_prefix("MESSAGE: ")) found.push_back(l.substr(9));
  return found;
}

// A work folder with small archives: series 1 holds pipes of inner diameter 12, 16,
// 20 and 26 mm (codes 1-4); series 2 a single pipe (code 5); series 3 an empty pipe
// record of inner diameter 0 (code 6) and one more (code 7).
class FixtureArchives : public testing::Test {
 protected:
  void SetUp() override {
    clear_archive_tables(archive, 443, 30);
    archive.series[1] = make_series("ACCIAIO NERO EN 10255 serie media", 7850, 250);
    archive.series[2] = make_series("UNICO", 8900, 1.5);
    archive.series[3] = make_series("DIFETTOSA", 7850, 45);
    archive.series[8] = make_series("OTTAVA", 7850, 12.25);
    archive.pipes[1] = make_pipe("DN 12", 16.0, 12.0, 1);
    archive.pipes[2] = make_pipe("DN 16", 20.0, 16.0, 1);
    archive.pipes[3] = make_pipe("DN 20", 26.9, 20.0, 1);
    archive.pipes[4] = make_pipe("DN 26", 33.7, 26.0, 1);
    archive.pipes[5] = make_pipe("SOLO", 33.7, 26.0, 2);
    archive.pipes[6] = make_pipe("VUOTO", 0.0, 0.0, 3);
    archive.pipes[7] = make_pipe("ALTRO", 20.0, 16.0, 3);
    write_archive_files(archive, dir.path());
    std::filesystem::copy_file(std::filesystem::path(VELNARO_DATA_DIR) / "canali.txt",
                               dir.path() / "canali.txt");
    options.work_dir = dir.path();
  }
  ScriptRun run(const std::string& actions) { return run_script(kOpen + actions + kEnd, options); }

  PipeArchive archive;
  TempDir dir;
  ScriptOptions options;
};

TEST_F(FixtureArchives, VerificationReportInTheViewer) {
  ScriptRun r =
      run("select TTITH2O.ListBox1 2\n"
          "dump TTITH2O\n"
          "set TTITH2O.Edit6 250\n"
          "click TTITH2O.SpeedButton1\n"
          "dump Tform7\n"
          "click Tform7.BitBtn4\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(text_of(r, "TTITH2O.Edit6 text"), "     250.0");  // the pipe's series
  EXPECT_EQ(text_of(r, "Tform7 caption"), kWaterVerificationDn20[0]);
  EXPECT_EQ(shown_report(r, 21), as_shown(kWaterVerificationDn20, 21));
}

TEST_F(FixtureArchives, DesignSearchesAndTheirMessages) {
  ScriptRun r =
      run("select TTITH2O.ListBox2 0\n"
          "set TTITH2O.Edit6 250\n"
          "click TTITH2O.BitBtn4\n"  // A = 300: the 20 mm pipe
          "dump Tform7\n"
          "click Tform7.BitBtn4\n"
          "set TTITH2O.Edit2 100\n"
          "click TTITH2O.BitBtn4\n"  // the 26 mm pipe
          "dump Tform7\n"
          "click Tform7.BitBtn4\n"
          "set TTITH2O.Edit2 50\n"
          "click TTITH2O.BitBtn4\n"  // none
          "select TTITH2O.RadioGroup1 1\n"
          "click TTITH2O.BitBtn4\n"  // 1 m/s: the 16 mm pipe
          "dump Tform7\n"
          "click Tform7.BitBtn4\n"
          "set TTITH2O.Edit2 0.2\n"
          "click TTITH2O.BitBtn4\n"  // none
          "select TTITH2O.ListBox2 1\n"
          "click TTITH2O.BitBtn4\n"  // a series of one pipe has no range
          "select TTITH2O.ListBox2 -1\n"
          "click TTITH2O.BitBtn4\n"  // no series chosen
          "dump TTITH2O\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(text_of(r, "Tform7 caption", 0), kWaterDesignByLossDn20[0]);
  EXPECT_EQ(shown_report(r, 21, 0), as_shown(kWaterDesignByLossDn20, 21));
  EXPECT_EQ(text_of(r, "Tform7 caption", 1), "TUBAZIONE selezionata =DN 26          ");
  EXPECT_EQ(cell(r, 0, 14, 1), pad_cut("PERDITA assegnata(in pascal/metro)=     100.0", 79));
  EXPECT_EQ(text_of(r, "Tform7 caption", 2), "TUBAZIONE selezionata =DN 16          ");
  EXPECT_EQ(cell(r, 0, 7, 2), pad_cut("VELOCITA[m/s]=     0.691", 79));
  EXPECT_EQ(cell(r, 0, 14, 2), pad_cut("velocita assegnata[m/s]=       1.0", 79));
  EXPECT_EQ(messages(r), (std::vector<std::string>{
                             "nessuna tubazione secondo i criteri assegnati!",
                             "nessuna tubazione secondo i criteri assegnati!",
                             "limiti non trovati!",
                             "serie<1!",
                         }));
  // No series chosen shows the roughness of the empty series 0.
  EXPECT_EQ(text_of(r, "TTITH2O.Edit6 text"), "       0.0");
  EXPECT_EQ(text_of(r, "TTITH2O.Edit2 text"), "0.2");
}

TEST_F(FixtureArchives, EmptyPipeRecordIsReportedAsAnErrorAndTheWindowStays) {
  ScriptRun r =
      run("select TTITH2O.ListBox1 5\n"
          "click TTITH2O.SpeedButton1\n"
          "dump TTITH2O\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.with_prefix("ERROR: ").size(), 1u) << r.out;
  EXPECT_EQ(r.with_prefix("Tform7 ").size(), 0u);
  EXPECT_EQ(text_of(r, "TTITH2O visible"), "1");
  EXPECT_EQ(r.out.find("inf"), std::string::npos);
  EXPECT_EQ(r.out.find("nan"), std::string::npos);
}

// A decimal comma reads as the point does.
TEST_F(FixtureArchives, MalformedNumbersReadTheirLongestNumberBeginning) {
  ScriptRun r =
      run("select TTITH2O.ListBox1 2\n"
          "set TTITH2O.Edit1 2e1 gradi\n"
          "set TTITH2O.Edit3  0,5x\n"
          "set TTITH2O.Edit4 2,5\n"
          "set TTITH2O.Edit5 \n"
          "set TTITH2O.Edit6 250,7\n"
          "click TTITH2O.SpeedButton1\n"
          "dump Tform7\n"
          "click Tform7.BitBtn4\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(cell(r, 0, 5), pad_cut("TEMPERATURA ACQUA[C]       20.0", 79));
  EXPECT_EQ(cell(r, 0, 6), pad_cut("PORTATA [mc/h]        0.5", 79));
  EXPECT_EQ(cell(r, 0, 7), pad_cut("lunghezza tubazione(m)=      0.00", 79));  // empty: 0
  EXPECT_EQ(cell(r, 0, 8), pad_cut("k(perdite concentrate =       2.5", 79));
  EXPECT_EQ(cell(r, 0, 12), pad_cut("RUGOSITA ASSOLUTA=250,7", 79));  // copied as typed
  // 250.7 / 20000: the relative roughness of 250.7 micrometres, as 0.0125 for 250.
  EXPECT_EQ(cell(r, 0, 13), pad_cut("RUGOSITA  RELATIVA=    0.0125", 79));
  // The concentrated loss of k = 2.5 (2 would give 195.1 Pa).
  EXPECT_EQ(cell(r, 0, 18), pad_cut("PERDITA DI CARICO concentrata IN PASCAL=     243.9", 79));
}

const std::string kFlowRefused = "la portata deve essere maggiore di zero!";
const std::string kTemperatureWarning =
    "proprieta dell'acqua valide solo da 0 a 100 C: risultati non attendibili!";

// A verification refuses a flow that is not positive, with no report (the script
// could not go on in the water window if the viewer had opened). A water temperature
// outside 0-100 C is told once per verification, design search or chart, which then
// go on as usual.
TEST_F(FixtureArchives, FlowNotPositiveIsRefusedAndTemperatureOutOfRangeIsTold) {
  ScriptRun r =
      run("select TTITH2O.ListBox1 2\n"
          "set TTITH2O.Edit6 250\n"
          "set TTITH2O.Edit3 0\n"
          "click TTITH2O.SpeedButton1\n"
          "set TTITH2O.Edit3 -0,5\n"
          "click TTITH2O.SpeedButton1\n"
          "set TTITH2O.Edit3 0.5\n"
          "set TTITH2O.Edit1 150\n"
          "click TTITH2O.SpeedButton1\n"
          "dump Tform7\n"
          "click Tform7.BitBtn4\n"
          "select TTITH2O.ListBox2 0\n"
          "set TTITH2O.Edit6 250\n"
          "click TTITH2O.BitBtn4\n"
          "click Tform7.BitBtn4\n"
          "click TTITH2O.SpeedButton2\n"
          "close TForm8\n"
          "set TTITH2O.Edit1 -0,5\n"
          "click TTITH2O.BitBtn4\n"
          "click Tform7.BitBtn4\n"
          "set TTITH2O.Edit1 100\n"
          "click TTITH2O.SpeedButton1\n"
          "click Tform7.BitBtn4\n"
          "set TTITH2O.Edit1 0\n"
          "click TTITH2O.SpeedButton2\n"
          "close TForm8\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(messages(r), (std::vector<std::string>{kFlowRefused, kFlowRefused, kTemperatureWarning,
                                                   kTemperatureWarning, kTemperatureWarning,
                                                   kTemperatureWarning}));
  EXPECT_EQ(r.with_prefix("Tform7 caption").size(), 1u);
  EXPECT_EQ(cell(r, 0, 5), pad_cut("TEMPERATURA ACQUA[C]      150.0", 79));
}

// Nothing is colder than absolute zero: a verification or a search at or below it is
// refused with a message and no report.
TEST_F(FixtureArchives, ATemperatureAtOrBelowAbsoluteZeroIsRefused) {
  ScriptRun r =
      run("select TTITH2O.ListBox1 2\n"
          "set TTITH2O.Edit6 250\n"
          "set TTITH2O.Edit3 0.5\n"
          "set TTITH2O.Edit1 -300\n"
          "click TTITH2O.SpeedButton1\n"
          "select TTITH2O.ListBox2 0\n"
          "set TTITH2O.Edit1 -273,15\n"
          "click TTITH2O.BitBtn4\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string refused = "la temperatura deve essere maggiore di -273.15 C (zero assoluto)!";
  EXPECT_EQ(messages(r), (std::vector<std::string>{refused, refused}));
  EXPECT_TRUE(r.with_prefix("Tform7").empty());
}

// A design search refuses a flow that is not positive as a verification does, by
// either criterion and before the temperature is told: no report (a zero flow would
// meet any criterion with the friction factor of the calculation before).
TEST_F(FixtureArchives, DesignSearchRefusesAFlowThatIsNotPositive) {
  ScriptRun r =
      run("select TTITH2O.ListBox2 0\n"
          "set TTITH2O.Edit6 250\n"
          "set TTITH2O.Edit3 0\n"
          "click TTITH2O.BitBtn4\n"
          "select TTITH2O.RadioGroup1 1\n"
          "set TTITH2O.Edit3 -0,5\n"
          "set TTITH2O.Edit1 150\n"
          "click TTITH2O.BitBtn4\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(messages(r), (std::vector<std::string>{kFlowRefused, kFlowRefused}));
  EXPECT_TRUE(r.with_prefix("Tform7").empty());
}

TEST_F(FixtureArchives, ChartOnlyForAChosenPipe) {
  ScriptRun r =
      run("select TTITH2O.ListBox1 -1\n"
          "click TTITH2O.SpeedButton2\n"
          "dump TTITH2O\n"
          "select TTITH2O.ListBox1 2\n"
          "click TTITH2O.SpeedButton2\n"
          "dump TForm8\n"
          "close TForm8\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(text_of(r, "TTITH2O.ListBox1 index"), "-1");
  EXPECT_EQ(r.with_prefix("TForm8 visible").size(), 1u);
  EXPECT_EQ(text_of(r, "TForm8 visible"), "1");
}

// The shipped archives with pipe 100's outer diameter not a number: its row shows
// "errore" in the fields that need it, and page 6 shows pipes 96 to 114.
TEST(FaultyPipeArchive, ListingPageShowsItsOwnRowsAroundAFaultyOne) {
  PipeArchive archive = load_pipe_archive(VELNARO_DATA_DIR);
  archive.pipes[100].outer_diameter = std::numeric_limits<double>::quiet_NaN();
  TempDir dir;
  write_archive_files(archive, dir.path());
  std::filesystem::copy_file(std::filesystem::path(VELNARO_DATA_DIR) / "canali.txt",
                             dir.path() / "canali.txt");
  ScriptOptions options;
  options.work_dir = dir.path();
  std::string pages;
  for (int page = 2; page <= 6; ++page) pages += "click Tform7.BitBtn5\n";
  ScriptRun r = run_script(std::string(kOpen) + "click TTITH2O.BitBtn1\n" + pages +
                               "dump Tform7\nclick Tform7.BitBtn4\n" + kEnd,
                           options);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.with_prefix("ERROR: ").empty()) << r.out;
  for (int row = 3; row <= 21; ++row) EXPECT_EQ(cell(r, 0, row), format_int(93 + row, 4) + "   ");
  EXPECT_EQ(cell(r, 2, 7), format_fixed(archive.pipes[100].inner_diameter, 9, 1));
  for (int col = 3; col <= 5; ++col) EXPECT_EQ(cell(r, col, 7), "   errore") << col;
  EXPECT_EQ(cell(r, 1, 8), pad_cut(archive.pipes[101].name(), 9));
}

// With the shipped archives.
class ShippedArchives : public testing::Test {
 protected:
  static const PipeArchive& archive() {
    static const PipeArchive shipped = load_pipe_archive(VELNARO_DATA_DIR);
    return shipped;
  }
};

// The first items of a list that the n-th dump shows: "F L".
std::pair<int, int> in_view(const ScriptRun& run, const std::string& list, int n = 0) {
  std::pair<int, int> view{-2, -2};
  std::istringstream(nth_value(run, list + " view", n)) >> view.first >> view.second;
  return view;
}

int index_of(const ScriptRun& run, const std::string& list, int n) {
  return std::stoi(nth_value(run, list + " index", n));
}

// The window opens with the pipe and the series it starts with (pipe 100, series 8)
// highlighted and in view: "verifica" verifies that pipe. Opening again shows them
// again, whatever was picked before.
TEST_F(ShippedArchives, FirstOpening) {
  ScriptRun r = run_script(std::string(kOpen) +
                           "dump TTITH2O\n"
                           "click TTITH2O.SpeedButton1\ndump Tform7\nclick Tform7.BitBtn4\n"
                           "select TTITH2O.ListBox1 5\nselect TTITH2O.ListBox2 2\n"
                           "close TTITH2O\n" +
                           kOpen + "dump TTITH2O\n" + kEnd);
  ASSERT_EQ(r.status, 0) << r.err;
  for (int n : {0, 1}) {
    EXPECT_EQ(index_of(r, "TTITH2O.ListBox1", n), 99) << n;
    EXPECT_EQ(index_of(r, "TTITH2O.ListBox2", n), 7) << n;
    const auto [first, last] = in_view(r, "TTITH2O.ListBox1", n);
    EXPECT_TRUE(first <= 99 && 99 <= last) << first << " " << last;
    const auto [first2, last2] = in_view(r, "TTITH2O.ListBox2", n);
    EXPECT_TRUE(first2 <= 7 && 7 <= last2) << first2 << " " << last2;
  }
  EXPECT_EQ(text_of(r, "Tform7 caption"), "TUBAZIONE=" + pipe_name_text(archive().pipe(100)));
  EXPECT_EQ(cell(r, 0, 1), pad_cut(cut_text("SERIE=" + archive().series[8].name(), 46), 79));
  EXPECT_EQ(text_of(r, "TTITH2O caption"), "CALCOLO tubi acqua");
  EXPECT_EQ(text_of(r, "TTITH2O.Label2 text"), "Perd amm[pa/m]");
  EXPECT_EQ(text_of(r, "TTITH2O.Edit2 text"), "300");
  EXPECT_EQ(text_of(r, "TTITH2O.Edit6 text"), format_fixed(archive().series[8].roughness, 10, 1));
  EXPECT_EQ(nth_value(r, "TTITH2O.ListBox1 items", 0), "443");
  EXPECT_EQ(nth_value(r, "TTITH2O.ListBox2 items", 0), "30");
  EXPECT_EQ(nth_value(r, "TTITH2O.RadioGroup1 index", 0), "0");
  const TPipeRecord& first_pipe = archive().pipe(1);
  EXPECT_EQ(
      text_of(r, "TTITH2O.ListBox1 item 0"),
      cut_text(archive().series[first_pipe.series].name(), 30) + "  diam=" + first_pipe.name());
  EXPECT_EQ(text_of(r, "TTITH2O.ListBox2 item 29"), archive().series[30].name());
  EXPECT_EQ(nth_value(r, "TTITH2O geometry", 0), "0 0 1024 768");
}

// What the lists choose follows their highlight however it moves: End, Home, the
// arrows, PageDown and typing a name's first letters each run the list's click
// handler once, as a click does. A person clicks pipe 6, then moves with the keys;
// before each move the roughness field holds a figure no series has, which the
// handler replaces.
TEST_F(ShippedArchives, KeysChooseThePipeAndTheSeriesAsClicksDo) {
  struct Step {
    const char* list;
    const char* keys;
  };
  const Step steps[] = {{"ListBox1", "End"},      {"ListBox1", "Home"}, {"ListBox1", "Down"},
                        {"ListBox1", "PageDown"}, {"ListBox1", "p e"},  {"ListBox2", "End"},
                        {"ListBox2", "Home"},     {"ListBox2", "Down"}, {"ListBox2", "PageDown"},
                        {"ListBox2", "g"}};
  std::string script = std::string(kOpen) + "select TTITH2O.ListBox1 5\n";
  for (const Step& step : steps)
    script += std::string("set TTITH2O.Edit6 999\nkey TTITH2O.") + step.list + " " + step.keys +
              "\ndump TTITH2O\nclick TTITH2O.SpeedButton1\ndump Tform7\nclick Tform7.BitBtn4\n";
  // "progetto" searches the series highlighted last.
  script += "click TTITH2O.BitBtn4\ndump Tform7\nclick Tform7.BitBtn4\n";
  ScriptRun r = run_script(script + kEnd);
  ASSERT_EQ(r.status, 0) << r.err;

  // The item after `from` (round the end) whose text starts with `prefix`, any case.
  const auto typed = [&](const std::string& list, int from, const std::string& prefix) {
    const int count = std::stoi(nth_value(r, list + " items", 0));
    for (int k = 1; k <= count; ++k) {
      const int i = (from + k) % count;
      std::string head = text_of(r, list + " item " + std::to_string(i)).substr(0, prefix.size());
      for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (head == prefix) return i;
    }
    return -1;
  };
  int pipe = 5, series = 7;
  for (int n = 0; n < static_cast<int>(std::size(steps)); ++n) {
    const std::string list = std::string("TTITH2O.") + steps[n].list;
    const bool pipes = list == "TTITH2O.ListBox1";
    const int before = pipes ? pipe : series;
    const int count = pipes ? archive().pipe_count : archive().series_count;
    const std::string keys = steps[n].keys;
    int wanted = keys == "End" ? count - 1 : keys == "Home" ? 0 : before + 1;
    if (keys == "p e") wanted = typed(list, before, "pe");
    if (keys == "g") wanted = typed(list, before, "g");
    const int now = index_of(r, list, n);
    if (keys == "PageDown")
      EXPECT_GT(now, before + 1) << n;
    else
      EXPECT_EQ(now, wanted) << n << " " << keys;
    (pipes ? pipe : series) = now;
    // The pipe verified is the one highlighted; the roughness is its series' or the
    // series' highlighted last.
    EXPECT_EQ(text_of(r, "Tform7 caption", n),
              "TUBAZIONE=" + pipe_name_text(archive().pipe(pipe + 1)))
        << n;
    const int rough = pipes ? archive().pipe(pipe + 1).series : series + 1;
    EXPECT_EQ(text_of(r, "TTITH2O.Edit6 text", n),
              format_fixed(archive().series[static_cast<std::size_t>(rough)].roughness, 10, 1))
        << n;
  }
  EXPECT_EQ(
      cell(r, 0, 1, static_cast<int>(std::size(steps))),
      pad_cut(
          cut_text("SERIE=" + archive().series[static_cast<std::size_t>(series + 1)].name(), 46),
          79));
}

// Typing in the pipe list finds a pipe by its size, past the series' name every item
// starts with: "25" the DN 25 of the series highlighted, which "verifica" then takes;
// "dn 32" the first DN 32 after the list's first pipe.
TEST_F(ShippedArchives, TypingFindsAPipeByItsSize) {
  ScriptRun r = run_script(std::string(kOpen) +
                           "select TTITH2O.ListBox1 95\nkey TTITH2O.ListBox1 2 5\ndump TTITH2O\n"
                           "click TTITH2O.SpeedButton1\ndump Tform7\nclick Tform7.BitBtn4\n"
                           "key TTITH2O.ListBox1 Home d n Space 3 2\ndump TTITH2O\n" +
                           kEnd);
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(archive().pipe(100).name().rfind("DN 25", 0), 0u);
  EXPECT_EQ(index_of(r, "TTITH2O.ListBox1", 0), 99);
  EXPECT_EQ(text_of(r, "Tform7 caption"), "TUBAZIONE=" + pipe_name_text(archive().pipe(100)));
  int dn32 = 1;
  while (archive().pipe(dn32).name().rfind("DN 32", 0) != 0) ++dn32;
  EXPECT_EQ(index_of(r, "TTITH2O.ListBox1", 1), dn32 - 1);
}

TEST_F(ShippedArchives, CriterionSwitchResetsTheAllowableValue) {
  ScriptRun r = run_script(std::string(kOpen) +
                           "select TTITH2O.RadioGroup1 1\n"
                           "dump TTITH2O\n"
                           "set TTITH2O.Edit2 2.5\n"
                           "select TTITH2O.RadioGroup1 0\n"
                           "dump TTITH2O\n"
                           "set TTITH2O.Edit2 120\n" +
                           "close TTITH2O\nclick TForm1.BitBtn1\ndump TTITH2O\n" + kEnd);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(text_of(r, "TTITH2O.Label2 text", 0), "vel amm[m/s]");
  EXPECT_EQ(text_of(r, "TTITH2O.Edit2 text", 0), "1");
  EXPECT_EQ(text_of(r, "TTITH2O.Label2 text", 1), "Perd amm[pa/m]");
  EXPECT_EQ(text_of(r, "TTITH2O.Edit2 text", 1), "300");
  // Opening again keeps the criterion, so the typed value stays.
  EXPECT_EQ(text_of(r, "TTITH2O.Edit2 text", 2), "120");
}

TEST_F(ShippedArchives, PipeListingHasTwentyFourPages) {
  ScriptRun r = run_script(std::string(kOpen) +
                           "click TTITH2O.BitBtn1\n"
                           "dump Tform7\n"
                           "click Tform7.BitBtn6\n"  // from page 1 back to the last page
                           "dump Tform7\n"
                           "click Tform7.BitBtn5\n"  // and forward again to page 1
                           "dump Tform7\n"
                           "click Tform7.BitBtn4\n" +
                           kEnd);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(text_of(r, "Tform7 caption"), "               ARCHIVIO TUBI      numero TUBI:443");
  EXPECT_EQ(cell(r, 0, 1), "cod    ");
  EXPECT_EQ(cell(r, 0, 3, 0), "   1   ");
  EXPECT_EQ(cell(r, 0, 21, 0), "  19   ");
  EXPECT_EQ(cell(r, 0, 3, 1), " 438   ");  // page 24: pipes 438 to 443
  EXPECT_EQ(cell(r, 0, 8, 1), " 443   ");
  for (int row = 9; row <= 21; ++row) EXPECT_EQ(cell(r, 0, row, 1), "       ") << row;
  EXPECT_EQ(cell(r, 0, 3, 2), "   1   ");
}

TEST_F(ShippedArchives, SeriesListingHasTwoPages) {
  ScriptRun r = run_script(std::string(kOpen) +
                           "click TTITH2O.BitBtn3\n"
                           "dump Tform7\n"
                           "click Tform7.BitBtn5\n"
                           "dump Tform7\n"
                           "click Tform7.BitBtn5\n"
                           "dump Tform7\n"
                           "click Tform7.BitBtn4\n" +
                           kEnd);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(text_of(r, "Tform7 caption"), "               ARCHIVIO serie nr: 30");
  EXPECT_EQ(cell(r, 1, 3, 0), pad_cut(archive().series[1].name(), 40));
  for (int row = 3; row <= 13; ++row)
    EXPECT_EQ(cell(r, 0, row, 1), format_int(row + 17, 3) + "   ") << row;
  for (int row = 14; row <= 21; ++row) EXPECT_EQ(cell(r, 0, row, 1), "      ") << row;
  EXPECT_EQ(cell(r, 0, 3, 2), "  1   ");  // page 2 was the last
}

// A run under an Italian locale (decimal comma) reads and writes points all the same.
TEST_F(FixtureArchives, ItalianLocaleStillUsesThePoint) {
  ItalianLocale italian;
  if (!italian.unavailable().empty()) GTEST_SKIP() << italian.unavailable();
  ScriptRun r =
      run("select TTITH2O.ListBox1 1\n"
          "set TTITH2O.Edit3 0.5\n"
          "dump TTITH2O\n"
          "set TTITH2O.Edit6 250\n"
          "select TTITH2O.ListBox1 2\n"
          "set TTITH2O.Edit6 250\n"
          "click TTITH2O.SpeedButton1\n"
          "dump Tform7\n"
          "click Tform7.BitBtn4\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(text_of(r, "TTITH2O.Edit6 text"), "     250.0");
  EXPECT_EQ(shown_report(r, 19), as_shown(kWaterVerificationDn20));
}

}  // namespace

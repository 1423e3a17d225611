// The report viewer in the running program, driven through its script driver: the
// window's geometry on two screens, paging with the keys, and printing a listing and a
// report.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "support/script_runner.h"
#include "support/temp_dir.h"

namespace {

const char* const kOpenWater = "click TForm1.BitBtn1\n";
const char* const kEnd = "close TTITH2O\nclick TForm1.BitBtn3\n";
const char* const kPipeListing = "click TTITH2O.BitBtn1\n";
const char* const kReport = "select TTITH2O.ListBox1 2\nclick TTITH2O.SpeedButton1\n";

// The values of the n-th line (0-based) that starts with "prefix ".
std::string nth(const ScriptRun& run, const std::string& prefix, int n = 0) {
  for (const auto& line : run.lines)
    if (line.rfind(prefix + " ", 0) == 0 && n-- == 0) return line.substr(prefix.size() + 1);
  return "<missing " + prefix + ">";
}

// Every line of the n-th dump of the viewer.
std::vector<std::string> nth_dump(const ScriptRun& run, int n) {
  std::vector<std::string> lines;
  int seen = -1;
  for (const auto& line : run.lines) {
    if (line.rfind("Tform7 caption ", 0) == 0) ++seen;
    if (seen == n && line.rfind("Tform7", 0) == 0) lines.push_back(line);
  }
  return lines;
}

// Today as the footer of a printed sheet writes it.
std::string today() {
  const std::time_t now = std::time(nullptr);
  char text[16];
  std::strftime(text, sizeof text, "%d/%m/%Y", std::localtime(&now));
  return text;
}

ScriptRun run_on(const std::string& screen, const std::string& actions) {
  ScriptOptions options;
  options.screen = screen;
  return run_script(std::string(kOpenWater) + actions + "click Tform7.BitBtn4\n" + kEnd, options);
}

TEST(ViewerGeometry, PipeListingAndReportOn800x600) {
  const ScriptRun r =
      run_on("800x600", std::string(kPipeListing) + "dump Tform7\nclick Tform7.BitBtn4\n" +
                            kReport + "dump Tform7\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(nth(r, "Tform7 geometry"), "0 0 800 600");
  EXPECT_EQ(nth(r, "Tform7.StringGrid1 geometry"), "2 2 770 450");
  EXPECT_EQ(nth(r, "Tform7.StringGrid1 colwidths"), "54 69 69 69 69 69 69 302");
  EXPECT_EQ(nth(r, "Tform7.StringGrid1 rowheight"), "19");
  EXPECT_EQ(nth(r, "Tform7.StringGrid1 rows"), "22");
  EXPECT_EQ(nth(r, "Tform7.BitBtn6 geometry"), "81 529 121 41");
  EXPECT_EQ(nth(r, "Tform7.BitBtn5 geometry"), "202 529 113 41");
  EXPECT_EQ(nth(r, "Tform7.BitBtn4 geometry"), "345 529 120 41");
  EXPECT_EQ(nth(r, "Tform7.BitBtn1 geometry"), "598 529 110 41");
  EXPECT_EQ(nth(r, "Tform7.BitBtn4 hint"), "\"continua l'esecuzione del programma\"");
  EXPECT_EQ(nth(r, "Tform7.BitBtn1 hint"), "\"stampa la pagina video\"");
  EXPECT_EQ(nth(r, "Tform7.BitBtn1 font"), "\"Times New Roman\" 17px bold #ff0000");
  EXPECT_EQ(nth(r, "Tform7.StringGrid1 font"), "\"Times New Roman\" 15px bold #000000");
  // The report that follows: one column of the grid's width, 21 rows, one page.
  EXPECT_EQ(nth(r, "Tform7.StringGrid1 geometry", 1), "2 2 795 450");
  EXPECT_EQ(nth(r, "Tform7.StringGrid1 colwidths", 1), "780");
  EXPECT_EQ(nth(r, "Tform7.StringGrid1 rows", 1), "21");
  EXPECT_EQ(nth(r, "Tform7.StringGrid1 fixed", 1), "0 1");
  EXPECT_EQ(nth(r, "Tform7.BitBtn6 visible", 1), "0");
  EXPECT_EQ(nth(r, "Tform7.BitBtn5 visible", 1), "0");
}

TEST(ViewerGeometry, LowScreen640x480) {
  const ScriptRun r =
      run_on("640x480", std::string(kPipeListing) + "dump Tform7\nclick Tform7.BitBtn4\n" +
                            kReport + "dump Tform7\n");
  ASSERT_EQ(r.status, 0) << r.err;
  for (int n : {0, 1}) {
    EXPECT_EQ(nth(r, "Tform7.StringGrid1 rowheight", n), "18");
    const std::string grid = nth(r, "Tform7.StringGrid1 geometry", n);
    EXPECT_EQ(grid.substr(grid.rfind(' ') + 1), "401") << grid;
    EXPECT_EQ(nth(r, "Tform7.BitBtn4 geometry", n), "265 409 120 41");
  }
}

TEST(ViewerPrinting, PipeListingPrintsElevenSheetsOfHeadingsAndRows) {
  const ScriptRun r = run_on("800x600", std::string(kPipeListing) +
                                            "click Tform7.BitBtn5\n"
                                            "dump Tform7\n"
                                            "click Tform7.BitBtn1\n"
                                            "dump Tform7\n"
                                            "click Tform7.BitBtn5\n"
                                            "dump Tform7\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto ends = r.with_prefix("PRINT end ");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].substr(ends[0].rfind(" pages ")), " pages 11");
  EXPECT_EQ(r.with_prefix("PRINT page ").size(), 11u);
  // 45 lines a sheet, each in the 8 columns of the listing, then the footer's two parts.
  const auto texts = r.with_prefix("PRINT text ");
  const std::size_t sheet = 45 * 8 + 2;
  ASSERT_EQ(texts.size(), 11u * sheet);
  EXPECT_EQ(texts[0], "PRINT text 0 79 \"cod    \" \"TIMES NEW ROMAN\" 10");
  EXPECT_EQ(texts[8].rfind("PRINT text 0 158 ", 0), 0u) << texts[8];
  EXPECT_EQ(texts[16], "PRINT text 0 237 \"   1   \" \"TIMES NEW ROMAN\" 10");
  EXPECT_EQ(texts[44 * 8], "PRINT text 0 3555 \"  43   \" \"TIMES NEW ROMAN\" 10");
  EXPECT_EQ(texts[sheet + 16], "PRINT text 0 237 \"  44   \" \"TIMES NEW ROMAN\" 10");
  // The last sheet: pipes 431 to 443, then blank rows.
  EXPECT_EQ(texts[10 * sheet + 16 + 12 * 8],
            "PRINT text 0 1185 \" 443   \" \"TIMES NEW ROMAN\" 10");
  EXPECT_EQ(texts[10 * sheet + 16 + 13 * 8],
            "PRINT text 0 1264 \"       \" \"TIMES NEW ROMAN\" 10");
  // Every sheet says what it is on its last line.
  for (std::size_t p = 0; p < 11; ++p) {
    EXPECT_EQ(unquote(texts[p * sheet + 45 * 8].substr(17)),
              "VELNARO - ARCHIVIO TUBI numero TUBI:443");
    EXPECT_EQ(unquote(texts[p * sheet + 45 * 8 + 1].substr(17)),
              today() + "   pagina " + std::to_string(p + 1) + " di 11");
  }

  // The screen shows page 2 before and after, and pages on to 3.
  EXPECT_EQ(nth_dump(r, 0), nth_dump(r, 1));
  EXPECT_EQ(nth(r, "Tform7.StringGrid1 cell 0 3", 1), "\"  20   \"");
  EXPECT_EQ(nth(r, "Tform7.StringGrid1 cell 0 3", 2), "\"  39   \"");
  EXPECT_EQ(nth(r, "Tform7.StringGrid1 rows", 2), "22");
}

// PageDown and PageUp page as "AVANTI" and "INDIETRO" do, from the last page on to
// the first and back; Home and End show the first and the last page; the buttons
// still page. The keys reach the window whichever of its controls has the focus.
TEST(ViewerKeys, PageKeysTurnTheListingsPages) {
  const char* const kFirstRow = "Tform7.StringGrid1 cell 0 3";
  const ScriptRun r = run_on("800x600", std::string(kPipeListing) +
                                            "key Tform7.StringGrid1 PageDown\ndump Tform7\n"
                                            "key Tform7.StringGrid1 End\ndump Tform7\n"
                                            "key Tform7.StringGrid1 PageDown\ndump Tform7\n"
                                            "key Tform7.StringGrid1 PageUp\ndump Tform7\n"
                                            "key Tform7.StringGrid1 Home\ndump Tform7\n"
                                            "key Tform7.BitBtn4 PageDown PageDown\ndump Tform7\n"
                                            "click Tform7.BitBtn6\ndump Tform7\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // 443 pipes, 19 a page: page 24 starts with pipe 438.
  const std::vector<std::string> first_pipe = {"  20   ", " 438   ", "   1   ", " 438   ",
                                               "   1   ", "  39   ", "  20   "};
  for (std::size_t n = 0; n < first_pipe.size(); ++n)
    EXPECT_EQ(unquote(nth(r, kFirstRow, static_cast<int>(n))), first_pipe[n]) << n;
  EXPECT_EQ(nth(r, "Tform7 focus", 0), "StringGrid1");
  EXPECT_EQ(nth(r, "Tform7 focus", 5), "BitBtn4");
  EXPECT_EQ(nth(r, "Tform7 visible", 6), "1");
}

TEST(ViewerPrinting, ReportPrintsOneSheetOfWholeLines) {
  TempDir snapshots;
  // A control byte in the snapshot's name is written escaped, as in every driver line.
  const std::string png = (snapshots.path() / "report\t1.png").string();
  const ScriptRun r = run_on(
      "800x600", std::string(kReport) + "snapshot Tform7 " + png + "\nclick Tform7.BitBtn1\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(png));
  EXPECT_TRUE(r.has_line("SNAPSHOT " + (snapshots.path() / "report\\t1.png").string()));
  EXPECT_EQ(r.with_prefix("PRINT page ").size(), 1u);
  const auto texts = r.with_prefix("PRINT text ");
  ASSERT_EQ(texts.size(), 43u + 2u);
  // Whole lines in the fixed-pitch face of the screen's grid.
  for (std::size_t i = 0; i < 43; ++i) {
    const std::string at = "PRINT text 0 " + std::to_string(79 * (i + 1)) + " \"";
    EXPECT_EQ(texts[i].rfind(at, 0), 0u) << texts[i];
    EXPECT_EQ(texts[i].substr(texts[i].size() - 16), "\"COURIER NEW\" 10") << texts[i];
  }
  EXPECT_EQ(texts[0].rfind("PRINT text 0 79 \"TUBAZIONE=", 0), 0u) << texts[0];
  EXPECT_EQ(unquote(texts[43].substr(17)), "VELNARO - TUBAZIONE=10x1");
  EXPECT_EQ(unquote(texts[44].substr(17)), today() + "   pagina 1 di 1");
  // Printed to a PDF file, which a message names.
  const std::string file = r.value("PRINT end").substr(0, r.value("PRINT end").find(" pages"));
  EXPECT_TRUE(r.has_line("MESSAGE: Stampa salvata nel file \"" + file + "\"")) << r.out;
}

// Each showing of the viewer from the main window and back to it: two listings, a
// water report, a duct design report (with its 81-character line) and a circuit report.
struct Showing {
  const char* name;
  const char* actions;
};
const Showing kShowings[] = {
    {"pipe listing",
     "click TForm1.BitBtn1\nclick TTITH2O.BitBtn1\ndump Tform7\nclick Tform7.BitBtn4\n"
     "click TTITH2O.BitBtn2\n"},
    {"report",
     "click TForm1.BitBtn1\nselect TTITH2O.ListBox1 98\nclick TTITH2O.SpeedButton1\n"
     "dump Tform7\nclick Tform7.BitBtn4\nclick TTITH2O.BitBtn2\n"},
    {"duct design report",
     "click TForm1.BitBtn2\nselect TTITUNO.RadioGroup1 2\nclick TTITUNO.BitBtn4\n"
     "select TTITUNO.ListBox2 3\ndump Tform7\nclick Tform7.BitBtn4\nclick TTITUNO.BitBtn2\n"},
    {"circuit report",
     "click TForm1.BitBtn4\nclick TCIRCUITO.SpeedButton1\ndump Tform7\nclick Tform7.BitBtn4\n"
     "click TCIRCUITO.BitBtn7\n"},
    {"series listing",
     "click TForm1.BitBtn1\nclick TTITH2O.BitBtn3\ndump Tform7\nclick Tform7.BitBtn4\n"
     "click TTITH2O.BitBtn2\n"},
};
constexpr int kShowingCount = 5;

// The faces the grid draws its text in, one for each dump of the viewer.
std::vector<std::string> faces(const ScriptRun& run) {
  std::vector<std::string> out;
  for (const std::string& line : run.with_prefix("Tform7.StringGrid1 textfont "))
    out.push_back(line.substr(std::string("Tform7.StringGrid1 textfont ").size()));
  return out;
}

class ViewerFace : public ::testing::TestWithParam<const char*> {};

// A showing sizes its face from its own lines, whatever the viewer showed before: after
// every other showing (every ordered pair, in one run) its face is the one it gets
// when shown first.
TEST_P(ViewerFace, EachShowingSizesItsOwnFaceWhateverCameBefore) {
  ScriptOptions options;
  options.screen = GetParam();
  std::vector<std::string> first(kShowingCount);
  for (int i = 0; i < kShowingCount; ++i) {
    const ScriptRun run = run_script(kShowings[i].actions, options);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(faces(run).size(), 1u) << kShowings[i].name;
    first[i] = faces(run)[0];
  }
  // A sequence in which every showing follows every showing (itself included) once.
  const std::string order = "00102030411213142232433440";
  std::string script;
  for (char c : order) script += kShowings[c - '0'].actions;
  const ScriptRun run = run_script(script, options);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> shown = faces(run);
  ASSERT_EQ(shown.size(), order.size());
  for (std::size_t k = 1; k < order.size(); ++k) {
    const int before = order[k - 1] - '0', now = order[k] - '0';
    EXPECT_EQ(shown[k], first[static_cast<std::size_t>(now)])
        << kShowings[now].name << " after the " << kShowings[before].name;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ViewerFace,
                         ::testing::Values("640x480", "1024x768", "1920x1080"));

}  // namespace

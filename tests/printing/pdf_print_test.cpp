// Printing to PDF files in the running program, driven through its script driver,
// and the files looked at as a person would: margins, footers, aligned report
// lines, a message naming each file; a full disk, links and odd folder names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "needs_root.h"
#include "pdf_pages.h"
#include "print_scripts.h"
#include "support/script_runner.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// 10 mm in points, less a point for the edge of a rendered stroke.
constexpr int kMarginPoints = 27;

// The files that the print jobs of a run wrote, in order ("PRINT end FILE pages N").
std::vector<std::string> printed_files(const ScriptRun& run) {
  std::vector<std::string> files;
  for (const std::string& line : run.with_prefix("PRINT end ")) {
    const std::string rest = line.substr(10);
    files.push_back(rest.substr(0, rest.rfind(" pages ")));
  }
  return files;
}

// Runs the water window's actions with print jobs going to PDF files in `folder`.
ScriptRun print_to(const fs::path& folder, const std::string& actions) {
  ScriptOptions options;
  options.print_dir = folder;
  return run_script(kOpenWater + actions + kEnd, options);
}

// The footer line that ends sheet `page` of `pages`.
std::regex footer(const std::string& caption, int page, int pages) {
  const std::string literal =
      std::regex_replace(caption, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
  return std::regex("VELNARO - " + literal + " +" + today() + " +pagina " + std::to_string(page) +
                    " di " + std::to_string(pages));
}

TEST(PdfPrinting, EverySheetKeepsItsMarginsAndSaysWhatItIs) {
  TempDir prints;
  const ScriptRun run = print_to(prints.path(), kPrintReport + kPrintListing + kPrintChart);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_TRUE(run.with_prefix("ERROR").empty()) << run.out;
  const std::vector<std::string> files = printed_files(run);
  ASSERT_EQ(files.size(), 3u) << run.out;
  // After each job a message names the file it wrote.
  const auto messages = run.with_prefix("MESSAGE: ");
  ASSERT_EQ(messages.size(), 3u) << run.out;

  struct Expected {
    int pages;
    std::string first_line;
    std::string caption;
  };
  const Expected expected[] = {
      {1, "TUBAZIONE=10x1", "TUBAZIONE=10x1"},
      {11, "cod", "ARCHIVIO TUBI numero TUBI:443"},
      {1, "Pa", "Perdita di carico tubazione:RAME EN 1057 R220 ricotto diametro:10x1"}};
  for (std::size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i]);
    EXPECT_EQ(messages[i], "MESSAGE: Stampa salvata nel file \"" + files[i] + "\"");
    EXPECT_EQ(fs::path(files[i]).parent_path(), prints.path());
    ASSERT_EQ(pdf_page_count(files[i]), expected[i].pages);
    for (int page = 1; page <= expected[i].pages; ++page) {
      SCOPED_TRACE("page " + std::to_string(page));
      const std::vector<std::string> lines = pdf_page_lines(files[i], page);
      ASSERT_GE(lines.size(), 2u);
      EXPECT_EQ(
          lines.front().substr(lines.front().find_first_not_of(' '), expected[i].first_line.size()),
          expected[i].first_line);
      EXPECT_TRUE(
          std::regex_match(lines.back(), footer(expected[i].caption, page, expected[i].pages)))
          << lines.back();
      // A4, with at least 10 mm of blank paper on every side.
      const PdfInk ink = pdf_ink(files[i], page);
      ASSERT_TRUE(ink.any);
      EXPECT_EQ(ink.width, 595);
      EXPECT_EQ(ink.height, 842);
      EXPECT_GE(ink.left, kMarginPoints);
      EXPECT_GE(ink.top, kMarginPoints);
      EXPECT_LE(ink.right, ink.width - 1 - kMarginPoints);
      EXPECT_LE(ink.bottom, ink.height - 1 - kMarginPoints);
    }
  }
  // The chart's y axis and its arrowhead reach up to the margin, whole.
  EXPECT_LE(pdf_ink(files[2], 1).top, kMarginPoints + 4);
}

// Groups the words of a page into lines by their top.
std::vector<std::vector<PdfWord>> word_lines(const std::vector<PdfWord>& words) {
  std::map<long, std::vector<PdfWord>> by_top;
  for (const PdfWord& w : words) by_top[std::lround(w.top * 4)].push_back(w);
  std::vector<std::vector<PdfWord>> lines;
  for (auto& [top, line] : by_top) {
    std::sort(line.begin(), line.end(),
              [](const PdfWord& a, const PdfWord& b) { return a.left < b.left; });
    lines.push_back(line);
  }
  return lines;
}

TEST(PdfPrinting, ReportLinesLineUpOnPaperAsOnScreen) {
  TempDir prints;
  const ScriptRun run = print_to(prints.path(), kPrintReport);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::vector<std::string> files = printed_files(run);
  ASSERT_EQ(files.size(), 1u) << run.out;
  // The report's lines as printed, blank ones left out.
  std::vector<std::string> texts;
  for (const std::string& line : run.with_prefix("PRINT text ")) {
    if (line.find("\"COURIER NEW\"") == std::string::npos) continue;
    const std::string text = unquote(line);
    if (text.find_first_not_of(' ') != std::string::npos) texts.push_back(text);
  }
  const auto lines = word_lines(pdf_words(files[0], 1));
  ASSERT_EQ(lines.size(), texts.size() + 1) << "the report's lines and the footer";
  // Every word starts where its first character's column puts it: one left edge and
  // one character pitch for the whole report.
  double left = -1, pitch = -1;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    std::size_t from = 0;
    for (const PdfWord& word : lines[i]) {
      const std::size_t column = texts[i].find(word.text, from);
      ASSERT_NE(column, std::string::npos) << word.text << " in " << texts[i];
      from = column + word.text.size();
      if (left < 0) {  // the first word of the report, in column 1
        ASSERT_EQ(column, 0u);
        left = word.left;
        continue;
      }
      if (column == 0) {
        EXPECT_NEAR(word.left, left, 0.2) << texts[i];
        continue;
      }
      const double this_pitch = (word.left - left) / static_cast<double>(column);
      if (pitch < 0) pitch = this_pitch;
      EXPECT_NEAR(this_pitch, pitch, 0.01) << word.text << " in " << texts[i];
    }
  }
  EXPECT_NEAR(pitch, 6.0, 0.05);  // 10 points of 0.6 em
}

// A tmpfs of a few pages, as a nearly full disk.
class SmallDisk {
 public:
  SmallDisk(const fs::path& where, const std::string& size) : where_(where) {
    fs::create_directories(where);
    const std::string command =
        "mount -t tmpfs -o size=" + size + ",mode=0755 velnaro-print-test '" + where.string() + "'";
    mounted_ = std::system(command.c_str()) == 0;
  }
  ~SmallDisk() {
    if (mounted_) std::system(("umount '" + where_.string() + "'").c_str());
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool mounted() const { return mounted_; }

 private:
  fs::path where_;
  bool mounted_ = false;
};

TEST(PdfPrinting, AJobThatDoesNotFitOnTheDiskIsReportedAndLeavesNothing) {
  if (!running_as_root()) SKIP_OUTSIDE_CI("mounting a small file system needs root");
  TempDir tmp;
  const fs::path disk = tmp.path() / "disk";
  SmallDisk small(disk, "128k");
  if (!small.mounted()) SKIP_OUTSIDE_CI("cannot mount a tmpfs");
  // 8 KB left: every job (the chart's 10 KB, the report's, the listing's) is larger.
  {
    std::ofstream filler(disk / "filler", std::ios::binary);
    filler << std::string(120 * 1024, 'x');
  }
  ScriptRun full = print_to(disk, kPrintReport + kPrintListing + kPrintChart);
  ASSERT_EQ(full.status, 0) << full.out << full.err;
  const auto errors = full.with_prefix("ERROR: ");
  ASSERT_EQ(errors.size(), 3u) << full.out;
  for (const std::string& error : errors)
    EXPECT_EQ(
        error.rfind(
            "ERROR: Impossibile scrivere la stampa nella cartella \"" + disk.string() + "\": ", 0),
        0u)
        << error;
  EXPECT_TRUE(full.with_prefix("PRINT end ").empty()) << full.out;
  EXPECT_TRUE(full.with_prefix("MESSAGE: ").empty()) << full.out;
  EXPECT_EQ(names_in(disk), std::vector<std::string>{"filler"});

  // With the room back, the same jobs print whole.
  fs::remove(disk / "filler");
  ScriptRun roomy = print_to(disk, kPrintReport + kPrintChart);
  ASSERT_EQ(roomy.status, 0) << roomy.out << roomy.err;
  EXPECT_TRUE(roomy.with_prefix("ERROR").empty()) << roomy.out;
  const std::vector<std::string> files = printed_files(roomy);
  ASSERT_EQ(files.size(), 2u);
  for (const std::string& file : files) EXPECT_EQ(pdf_page_count(file), 1) << file;
}

TEST(PdfPrinting, LinksInThePrintFolderAreNeverFollowed) {
  TempDir prints, outside;
  // A dangling link under every name that a job started in the next half minute
  // could take first, each pointing out of the folder.
  const std::time_t now = std::time(nullptr);
  for (std::time_t t = now - 1; t < now + 30; ++t) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&t));
    fs::create_symlink(outside.path() / (std::string(stamp) + ".pdf"),
                       prints.path() / ("velnaro-" + std::string(stamp) + ".pdf"));
  }
  const ScriptRun run = print_to(prints.path(), kPrintReport);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::vector<std::string> files = printed_files(run);
  ASSERT_EQ(files.size(), 1u) << run.out;
  EXPECT_TRUE(fs::is_empty(outside.path()));
  // The job took the next free name, a file of its own, and the message names it.
  EXPECT_FALSE(fs::is_symlink(files[0]));
  EXPECT_TRUE(std::regex_match(fs::path(files[0]).filename().string(),
                               std::regex(R"(velnaro-\d{8}-\d{6}-2\.pdf)")))
      << files[0];
  EXPECT_EQ(pdf_page_count(files[0]), 1);
  EXPECT_TRUE(run.has_line("MESSAGE: Stampa salvata nel file \"" + files[0] + "\""));
}

TEST(PdfPrinting, APrintFolderNameThatIsNotTextIsUsedAsGiven) {
  TempDir tmp;
  const std::string folder = tmp.path().string() + "/stampe-\xe9\xff";
  const ScriptRun run = print_to(folder, kPrintReport);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::vector<std::string> files = printed_files(run);
  ASSERT_EQ(files.size(), 1u) << run.out;
  EXPECT_EQ(fs::path(files[0]).parent_path().string(), folder);
  EXPECT_TRUE(fs::is_regular_file(files[0]));
  EXPECT_EQ(names_in(tmp.path()), std::vector<std::string>{"stampe-\xe9\xff"});
}

// A print folder whose name holds line breaks, a tab and a backslash: the driver's
// lines name it escaped as dump strings are, so it cannot make lines of its own.
TEST(PdfPrinting, APrintFolderNameCannotForgeLinesOfTheOutput) {
  TempDir tmp;
  const std::string name = "stampe\nPRINT end forged pages 9\nMESSAGE: forged\t\\";
  const std::string shown =
      tmp.path().string() + "/stampe\\nPRINT end forged pages 9\\nMESSAGE: forged\\t\\\\";
  const ScriptRun run = print_to(tmp.path() / name, kPrintReport);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::vector<std::string> files = printed_files(run);
  ASSERT_EQ(files.size(), 1u) << run.out;
  EXPECT_EQ(fs::path(files[0]).parent_path().string(), shown);
  EXPECT_EQ(run.with_prefix("PRINT begin " + shown + " ").size(), 1u) << run.out;
  EXPECT_EQ(run.with_prefix("MESSAGE: "),
            std::vector<std::string>{"MESSAGE: Stampa salvata nel file \"" + files[0] + "\""});
  EXPECT_TRUE(fs::is_regular_file(tmp.path() / name / fs::path(files[0]).filename()));

  // An error naming the folder: a file of that name holds its place.
  TempDir other;
  std::ofstream(other.path() / name) << "x";
  const ScriptRun refused = print_to(other.path() / name / "sub", kPrintReport);
  ASSERT_EQ(refused.status, 0) << refused.out << refused.err;
  const auto errors = refused.with_prefix("ERROR: ");
  ASSERT_EQ(errors.size(), 1u) << refused.out;
  EXPECT_NE(errors[0].find(other.path().string() +
                           "/stampe\\nPRINT end forged pages 9\\nMESSAGE: forged\\t\\\\/sub"),
            std::string::npos)
      << errors[0];
  EXPECT_TRUE(refused.with_prefix("MESSAGE: ").empty()) << refused.out;
}

}  // namespace

namespace {

// A circuit without a title block saved under a 126-character path, then changed and
// printed from its report: the sheet's first lines name the file shortened in its
// middle and the mark of changes not saved; every sheet's footer keeps the mark at its
// end.
TEST(PdfPrinting, APrintedCircuitReportCarriesTheUnsavedMark) {
  TempDir prints, dir;
  fs::path folder = dir.path() / "commesse 2026";
  const std::size_t room = 126 - folder.string().size() - 2 - std::string("impianto.csv").size();
  folder /= std::string(room, 'p');
  fs::create_directories(folder);
  const std::string saved = (folder / "impianto.csv").string();
  ASSERT_EQ(saved.size(), 126u);
  ScriptOptions options;
  options.print_dir = prints.path();
  const ScriptRun run = run_script(
      "click TForm1.BitBtn4\nset TCIRCUITO.Edit12\nset TCIRCUITO.Edit13\nset "
      "TCIRCUITO.Edit14\nclick TCIRCUITO.BitBtn6\nfile " +
          saved +
          "\nset TCIRCUITO.StringGrid1 4 3 8,5\nclick TCIRCUITO.SpeedButton1\n"
          "click Tform7.BitBtn1\nclick Tform7.BitBtn4\nclick TCIRCUITO.BitBtn7\nanswer no\n",
      options);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::vector<std::string> files = printed_files(run);
  ASSERT_EQ(files.size(), 1u) << run.out;
  const int pages = pdf_page_count(files[0]);
  ASSERT_GE(pages, 1);
  const std::vector<std::string> first = pdf_page_lines(files[0], 1);
  ASSERT_GE(first.size(), 3u);
  EXPECT_EQ(first[0], "CIRCUITO " + saved.substr(0, 59) + "..." + saved.substr(saved.size() - 59));
  EXPECT_EQ(first[1], "(modifiche non salvate)");
  for (int page = 1; page <= pages; ++page) {
    const std::string footer_line = pdf_page_lines(files[0], page).back();
    EXPECT_TRUE(std::regex_match(
        footer_line,
        std::regex("VELNARO - RELAZIONE CIRCUITO - " + dir.path().string() +
                   ".*\\.\\.\\..*p/impianto\\.csv \\(modifiche non salvate\\) +" + today() +
                   " +pagina " + std::to_string(page) + " di " + std::to_string(pages))))
        << footer_line;
  }
}

// The example circuit's schematic, wider than tall, printed from its window and in the
// document of velnaro --circuit --pdf: on a sheet turned sideways, its drawing filling
// the sheet across, the legend on its last line above the footer; the report's sheet
// in the document stays upright.
TEST(PdfPrinting, TheSchematicIsPrintedSidewaysAndFillsItsSheet) {
  TempDir prints;
  ScriptOptions options;
  options.print_dir = prints.path();
  const ScriptRun run = run_script(
      "click TForm1.BitBtn4\nclick TCIRCUITO.SpeedButton3\nclick TSCHEMA.BitBtn2\n"
      "click TSCHEMA.Button1\n",
      options);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::vector<std::string> files = printed_files(run);
  ASSERT_EQ(files.size(), 1u) << run.out;
  const fs::path document = prints.path() / "documento.pdf";
  const ScriptRun command =
      run_program({"--circuit", std::string(VELNARO_DATA_DIR) + "/circuito_esempio.csv", "--pdf",
                   document.string()},
                  "env -u DISPLAY");
  ASSERT_EQ(command.status, 0) << command.err;

  struct Sheet {
    fs::path pdf;
    int page;
  };
  std::vector<Sheet> schematics = {{files[0], 1}};
  const int pages = pdf_page_count(document);
  for (int page = 1; page <= pages; ++page) {
    const PdfInk ink = pdf_ink(document, page);
    if (pdf_page_lines(document, page).back().find("VELNARO - SCHEMA CIRCUITO") !=
        std::string::npos)
      schematics.push_back({document, page});
    else
      EXPECT_LT(ink.width, ink.height) << page;  // the report's sheets upright
  }
  ASSERT_EQ(schematics.size(), 2u);
  for (const Sheet& sheet : schematics) {
    SCOPED_TRACE(sheet.pdf.string() + " page " + std::to_string(sheet.page));
    const PdfInk ink = pdf_ink(sheet.pdf, sheet.page);
    EXPECT_EQ(ink.width, 842);
    EXPECT_EQ(ink.height, 595);
    EXPECT_GE(ink.left, kMarginPoints);
    EXPECT_LE(ink.right, ink.width - 1 - kMarginPoints);
    const std::vector<std::string> lines = pdf_page_lines(sheet.pdf, sheet.page);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NE(lines[lines.size() - 2].find("sotto ogni tratto: portata e perdita del tratto; in "
                                           "rosso: circuito piu sfavorito"),
              std::string::npos)
        << lines[lines.size() - 2];
    // The drawing's words reach across the sheet, from its left margin to its right.
    const std::vector<PdfWord> words = pdf_words(sheet.pdf, sheet.page);
    double left = ink.width, right = 0, footer = 0;
    for (const PdfWord& w : words) footer = std::max(footer, w.top);
    for (const PdfWord& w : words)
      if (w.top < footer - 1) {
        left = std::min(left, w.left);
        right = std::max(right, w.right);
      }
    EXPECT_LT(left, kMarginPoints + 12);
    EXPECT_GT(right, ink.width - kMarginPoints - 12);
  }
}

}  // namespace

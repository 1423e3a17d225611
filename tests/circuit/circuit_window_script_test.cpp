// The circuit window driven through the script driver as a person uses it: a circuit
// built in the grid, saved, computed, charted and printed, its report equal line for
// line to velnaro --circuit on the saved file; a damaged file refused; faults placed
// on their cell; the unsaved-changes question on every way out of the circuit.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../desktop/window_dump.h"
#include "base/text_helpers.h"
#include "circuit/circuit.h"
#include "circuit/circuit_settings.h"
#include "circuit/circuit_sheet.h"
#include "circuit/circuit_text.h"
#include "support/script_runner.h"
#include "support/temp_dir.h"
#include "water/pipe_archive.h"

namespace {

namespace fs = std::filesystem;

const std::string kOpen = "click TForm1.BitBtn4\n";
// The example of version 1, with no title block, opened in the window.
const std::string kOpenVersion1 =
    kOpen + "click TCIRCUITO.BitBtn4\nfile " VELNARO_SOURCE_DIR "/docs/circuito_esempio.csv\n";
const char* const kSectionHeader =
    "tratto,monte,portata,lunghezza,k,pezzi,misura,apparecchio,descrizione";

std::string file_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string rtrim(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// velnaro --circuit FILE run in the shipped data folder: its report lines.
std::vector<std::string> command_report(const fs::path& file) {
  TempDir capture;
  const fs::path out = capture.path() / "out";
  const std::string line = "cd '" VELNARO_DATA_DIR "' && '" VELNARO_EXE "' --circuit '" +
                           file.string() + "' >'" + out.string() + "' 2>&1";
  const int status = std::system(line.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << file_text(out);
  std::vector<std::string> lines;
  std::istringstream in(file_text(out));
  for (std::string l; std::getline(in, l);) lines.push_back(rtrim(l));
  return lines;
}

using Page = std::vector<std::string>;

// The pages the report viewer showed in its dumps, in order.
std::vector<Page> viewer_pages(const ScriptRun& run) {
  std::vector<Page> pages;
  for (const WindowDump& d : dumps_of(run, "Tform7")) {
    pages.emplace_back();
    for (const auto& [place, text] : d.cells("StringGrid1"))
      if (place.first == 0) pages.back().push_back(rtrim(text));
  }
  return pages;
}

// The headings of the report's tables: the two lines from "TRATTO  MONTE", the three
// from "DATI DEI TRATTI", "TERMINALI" and "QUANTITA PER MISURA", the two from "PEZZI
// SPECIALI".
std::vector<Page> table_headings(const std::vector<std::string>& report) {
  std::vector<Page> headings;
  for (const auto& [start, count] :
       {std::pair{"TRATTO  MONTE", 2}, std::pair{"DATI DEI TRATTI", 3}, std::pair{"TERMINALI (", 3},
        std::pair{"QUANTITA PER MISURA", 3}, std::pair{"PEZZI SPECIALI", 2}}) {
    const auto at = std::find_if(report.begin(), report.end(),
                                 [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    if (at != report.end() && report.end() - at >= count) headings.emplace_back(at, at + count);
  }
  return headings;
}

// Whether the page begins with the heading.
bool starts_with(const Page& page, const Page& heading) {
  return page.size() >= heading.size() && std::equal(heading.begin(), heading.end(), page.begin());
}

// The pages run together, without the headings a page repeats at its top for a table
// that goes on from the page before (one that did not end on a blank line).
std::vector<std::string> joined_pages(const std::vector<Page>& pages,
                                      const std::vector<Page>& headings) {
  std::vector<std::string> lines;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    std::size_t from = 0;
    if (p > 0 && !pages[p - 1].empty() && !pages[p - 1].back().empty())
      for (const Page& h : headings)
        if (starts_with(pages[p], h)) from = h.size();
    lines.insert(lines.end(), pages[p].begin() + static_cast<long>(from), pages[p].end());
  }
  return lines;
}

// The lines the report viewer showed in its dumps, page after page.
std::vector<std::string> viewer_lines(const ScriptRun& run) {
  return joined_pages(viewer_pages(run), {});
}

// The texts printed, in order.
std::vector<std::string> printed_texts(const ScriptRun& run) {
  std::vector<std::string> texts;
  for (const std::string& l : run.with_prefix("PRINT text ")) texts.push_back(rtrim(unquote(l)));
  return texts;
}

std::vector<std::string> with_prefix_text(const ScriptRun& run, const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& l : run.with_prefix(prefix)) out.push_back(l.substr(prefix.size()));
  return out;
}

void expect_clean_end(const ScriptRun& run) {
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.has_line("END")) << run.err;
}

WindowDump last_dump(const ScriptRun& run, const std::string& window = "TCIRCUITO") {
  const std::vector<WindowDump> dumps = dumps_of(run, window);
  return dumps.empty() ? WindowDump(window) : dumps.back();
}

struct BuildCase {
  const char* name;
  const char* build;  // the actions after "nuovo" that make the circuit
  const char* fluid_line;
  std::string first_line;  // the report's
};

// A circuit built in the window from "nuovo": the example's project and temperature
// difference typed, three sections typed in the grid (two added after a selected row, a
// decimal comma, a description with a comma and quotes).
const char* const kWaterBuild =
    "set TCIRCUITO.Edit9 10\n"
    "set TCIRCUITO.Edit12 Appartamento via dei Tigli 12: riscaldamento\n"
    "set TCIRCUITO.Edit4 150\n"
    "set TCIRCUITO.Edit5 1,2\n"
    "set TCIRCUITO.StringGrid1 4 1 10\n"
    "set TCIRCUITO.StringGrid1 6 1 curva90*2;SARAC\n"
    "click TCIRCUITO.BitBtn1\n"
    "set TCIRCUITO.StringGrid1 2 2 0,45\n"
    "set TCIRCUITO.StringGrid1 4 2 8\n"
    "set TCIRCUITO.StringGrid1 8 2 9000\n"
    "set TCIRCUITO.StringGrid1 9 2 radiatori, zona \"giorno\"\n"
    "select TCIRCUITO.StringGrid1 1\n"
    "click TCIRCUITO.BitBtn1\n"
    "set TCIRCUITO.StringGrid1 2 2 0.3\n"
    "set TCIRCUITO.StringGrid1 4 2 15\n"
    "set TCIRCUITO.StringGrid1 5 2 2,5\n"
    "set TCIRCUITO.StringGrid1 7 2 98\n"
    "select TCIRCUITO.StringGrid1 3\n"
    "click TCIRCUITO.BitBtn1\n"
    "set TCIRCUITO.StringGrid1 2 4 0.2\n"
    "set TCIRCUITO.StringGrid1 4 4 6\n"
    "set TCIRCUITO.StringGrid1 2 3\n";

const char* const kAirBuild =
    "set TCIRCUITO.Edit12\nset TCIRCUITO.Edit13\nset TCIRCUITO.Edit14\n"
    "select TCIRCUITO.RadioGroup1 1\n"
    "select TCIRCUITO.RadioGroup2 1\n"
    "set TCIRCUITO.Edit2 450\n"
    "set TCIRCUITO.Edit5 5\n"
    "set TCIRCUITO.Edit7 400\n"
    "set TCIRCUITO.StringGrid1 4 1 12\n"
    "set TCIRCUITO.StringGrid1 6 1 GOMITOR90*2\n"
    "set TCIRCUITO.StringGrid1 8 1 250\n"
    "click TCIRCUITO.BitBtn1\n"
    "set TCIRCUITO.StringGrid1 2 2 1800\n"
    "set TCIRCUITO.StringGrid1 4 2 7,5\n"
    "select TCIRCUITO.StringGrid1 1\n"
    "click TCIRCUITO.BitBtn1\n"
    "set TCIRCUITO.StringGrid1 2 2 950\n"
    "set TCIRCUITO.StringGrid1 4 2 4\n"
    "set TCIRCUITO.StringGrid1 8 2 40\n";

class BuildInTheWindow : public testing::TestWithParam<BuildCase> {};

TEST_P(BuildInTheWindow, ReportChartAndPrintsAgreeWithTheCommandLineOnTheSavedFile) {
  const BuildCase& c = GetParam();
  TempDir dir;
  const fs::path saved = dir.path() / "rete.csv";
  const ScriptRun run = run_script(kOpen + "click TCIRCUITO.BitBtn3\n" + c.build +
                                   "click TCIRCUITO.BitBtn5\n"
                                   "file " +
                                   saved.string() +
                                   "\n"
                                   "click TCIRCUITO.SpeedButton1\n"
                                   "dump Tform7\n"
                                   "click Tform7.BitBtn5\n"
                                   "dump Tform7\n"
                                   "click Tform7.BitBtn5\n"
                                   "dump Tform7\n"
                                   "click Tform7.BitBtn5\n"
                                   "dump Tform7\n"
                                   "click Tform7.BitBtn5\n"
                                   "dump Tform7\n"
                                   "click Tform7.BitBtn1\n"
                                   "click Tform7.BitBtn4\n"
                                   "click TCIRCUITO.SpeedButton2\n"
                                   "dump TForm8\n"
                                   "click TForm8.BitBtn2\n"
                                   "click TForm8.Button1\n"
                                   "click TCIRCUITO.BitBtn7\n" +
                                   kOpen + "dump TCIRCUITO\n");
  expect_clean_end(run);
  // The only messages name the PDF files printed.
  for (const std::string& m : with_prefix_text(run, "MESSAGE: "))
    EXPECT_EQ(m.rfind("Stampa salvata nel file ", 0), 0u) << m;
  // No question: nothing was left unsaved; the one file dialog was the first save's.
  EXPECT_TRUE(run.with_prefix("QUESTION").empty());
  EXPECT_EQ(with_prefix_text(run, "FILEDIALOG "),
            (std::vector<std::string>{"save: salva il circuito"}));

  const std::vector<std::string> expected = command_report(saved);
  ASSERT_GT(expected.size(), 21u);
  ASSERT_LE(expected.size(), 105u);  // the viewer's first five pages
  // The project typed begins the report (the air circuit has none).
  EXPECT_EQ(expected[0].rfind(c.first_line, 0), 0u) << expected[0];
  EXPECT_NE(std::find(expected.begin(), expected.end(), "CIRCUITO " + saved.string()),
            expected.end());
  EXPECT_NE(std::find(expected.begin(), expected.end(), c.fluid_line), expected.end());
  std::vector<std::string> shown = joined_pages(viewer_pages(run), table_headings(expected));
  shown.resize(expected.size());
  EXPECT_EQ(shown, expected);

  // Printed as every report is: every line, in order.
  const std::vector<std::string> printed = printed_texts(run);
  auto at = printed.begin();
  for (const std::string& line : expected) {
    if (line.empty()) continue;
    at = std::find(at, printed.end(), line);
    ASSERT_NE(at, printed.end()) << "not printed: " << line;
  }

  // The chart names the index circuit's terminal and the head of the report.
  const std::string head_line = *std::find_if(expected.begin(), expected.end(), [](auto& l) {
    return l.rfind("PREVALENZA", 0) == 0 && l.find("[Pa]=") != std::string::npos;
  });
  const std::string head = head_line.substr(head_line.find_last_of(' ') + 1);
  const std::string caption = unquote(last_dump(run, "TForm8").value("caption"));
  EXPECT_NE(caption.find("[Pa]=" + head + " "), std::string::npos) << caption << " / " << head;
  const std::string index_line = *std::find_if(expected.begin(), expected.end(), [](auto& l) {
    return l.find("terminale ") != std::string::npos && l.rfind("CIRCUITO", 0) == 0;
  });
  const std::string terminal = index_line.substr(index_line.find("terminale ") + 10);
  EXPECT_NE(caption.find("fino al tratto " + terminal.substr(0, terminal.find(' ')) + " "),
            std::string::npos)
      << caption;
  EXPECT_EQ(run.with_prefix("PRINT end ").size(), 2u);

  // Opened again, the window shows the circuit used last, as saved.
  const WindowDump again = last_dump(run);
  EXPECT_EQ(unquote(again.value("caption")), "CALCOLO CIRCUITI - " + saved.string());
  EXPECT_EQ(again.value("StringGrid1 rows"),
            std::string(c.name) == std::string("water") ? "5" : "4");
}

INSTANTIATE_TEST_SUITE_P(Circuits, BuildInTheWindow,
                         testing::Values(BuildCase{"water", kWaterBuild, "FLUIDO=ACQUA",
                                                   "PROGETTO=Appartamento via dei Tigli 12: "
                                                   "riscaldamento"},
                                         BuildCase{"air", kAirBuild, "CANALI=RETTANGOLARI",
                                                   "CIRCUITO "}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CircuitWindow, TheSavedFileHoldsWhatWasTypedWithPointDecimals) {
  TempDir dir;
  const fs::path saved = dir.path() / "rete.csv";
  const ScriptRun run =
      run_script(kOpen + "click TCIRCUITO.BitBtn3\n" + kWaterBuild +
                 "click TCIRCUITO.BitBtn6\nfile " + saved.string() + "\ndump TCIRCUITO\n");
  expect_clean_end(run);
  // The settings typed, those of version 2 among them.
  const std::string text = file_text(saved);
  EXPECT_EQ(text.rfind("VELNARO circuito,2\n", 0), 0u) << text;
  EXPECT_NE(text.find("\nvelocita_max,1.2\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nsalto_termico,10\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n2,1,,,8,0,,0,9000,\"radiatori, zona \"\"giorno\"\"\"\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\n3,1,0.3,,15,2.5,,98,0,\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n1,0,,,10,0,curva90*2;SARAC,0,0,\n"), std::string::npos) << text;
  // The grid keeps what was typed, decimal commas and all.
  const auto cells = last_dump(run).cells("StringGrid1");
  EXPECT_EQ(cells.at({5, 2}), "2,5");
  EXPECT_EQ(cells.at({2, 3}), "");
}

TEST(CircuitWindow, ADamagedFileIsRefusedAndTheWindowStaysAsItWas) {
  TempDir dir;
  const fs::path damaged = dir.write("rotto.csv",
                                     "VELNARO circuito,1\nfluido,acqua\n\n"
                                     "tratto,monte,portata,lunghezza,k,pezzi,misura,"
                                     "apparecchio,descrizione\n"
                                     "1,0,0.5,12,0,,0,0,\n"
                                     "2,1,\"x,3,0,,0,0,\n");
  const ScriptRun run =
      run_script(kOpen + "dump TCIRCUITO\nclick TCIRCUITO.BitBtn4\nfile " + damaged.string() +
                 "\ndump TCIRCUITO\nclick TCIRCUITO.BitBtn4\nfile " +
                 (dir.path() / "assente.csv").string() + "\ndump TCIRCUITO\n");
  expect_clean_end(run);
  EXPECT_EQ(
      with_prefix_text(run, "MESSAGE: "),
      (std::vector<std::string>{damaged.string() + ", riga 6, colonna 5: virgolette non chiuse",
                                (dir.path() / "assente.csv").string() + ": il file non esiste"}))
      << run.out;
  std::vector<std::vector<std::string>> dumps;
  for (const std::string& l : run.lines)
    if (l.rfind("TCIRCUITO", 0) == 0) {
      if (l.rfind("TCIRCUITO caption ", 0) == 0) dumps.emplace_back();
      dumps.back().push_back(l);
    }
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(dumps[1], dumps[0]);
  EXPECT_EQ(dumps[2], dumps[0]);
  EXPECT_EQ(unquote(last_dump(run).value("caption")), "CALCOLO CIRCUITI - esempio");
}

// A circuit not finished yet (a terminal without its flow, a field that is no number)
// is saved as typed, opens again with every cell and field as saved, and computing it
// names the cell at fault, as velnaro --circuit names its line and column.
TEST(CircuitWindow, WorkInProgressIsSavedAndOpensAgainAsSaved) {
  TempDir dir;
  const fs::path saved = dir.path() / "bozza.csv";
  const ScriptRun run = run_script(kOpen +
                                   "click TCIRCUITO.BitBtn3\n"
                                   "set TCIRCUITO.Edit9 10\n"
                                   "set TCIRCUITO.StringGrid1 4 1 10\n"
                                   "click TCIRCUITO.BitBtn1\n"
                                   "set TCIRCUITO.StringGrid1 4 2 8\n"
                                   "set TCIRCUITO.StringGrid1 9 2 in corso\n"
                                   "set TCIRCUITO.Edit6 da decidere\n"
                                   "click TCIRCUITO.BitBtn6\nfile " +
                                   saved.string() +
                                   "\ndump TCIRCUITO\n"
                                   "click TCIRCUITO.BitBtn3\n"
                                   "click TCIRCUITO.BitBtn4\nfile " +
                                   saved.string() +
                                   "\ndump TCIRCUITO\n"
                                   "click TCIRCUITO.SpeedButton1\n"
                                   "set TCIRCUITO.Edit6 10\n"
                                   "click TCIRCUITO.SpeedButton1\n"
                                   "dump TCIRCUITO\n"
                                   "click TCIRCUITO.BitBtn7\nanswer no\n");
  expect_clean_end(run);
  EXPECT_EQ(with_prefix_text(run, "MESSAGE: "),
            (std::vector<std::string>{"margine: numero non valido",
                                      "tratto 2, colonna portata: tratto 2 terminale senza "
                                      "portata"}));
  const std::string text = file_text(saved);
  EXPECT_NE(text.find("\nmargine,da decidere\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n1,0,,,10,0,,0,0,\n2,1,,,8,0,,0,0,in corso\n"), std::string::npos) << text;

  const std::vector<WindowDump> dumps = dumps_of(run, "TCIRCUITO");
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(dumps[1].cells("StringGrid1"), dumps[0].cells("StringGrid1"));
  EXPECT_EQ(unquote(dumps[1].value("Edit6 text")), "da decidere");
  EXPECT_EQ(unquote(dumps[1].value("caption")), "CALCOLO CIRCUITI - " + saved.string());
  EXPECT_EQ(dumps[2].value("StringGrid1 cursor"), "2 2");

  TempDir capture;
  const std::string line = "cd '" VELNARO_DATA_DIR "' && '" VELNARO_EXE "' --circuit '" +
                           saved.string() + "' 2>'" + (capture.path() / "err").string() + "'";
  const int status = std::system(line.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
  EXPECT_EQ(file_text(capture.path() / "err"),
            "VELNARO: " + saved.string() + ", riga 8, colonna 9: margine: numero non valido\n");
}

// The example's heat outputs, settings of heat and size and title block are shown in
// their fields and column; a heat output without its temperature difference is refused
// on that field; a flow typed below what its section feeds is told before the report;
// the project names the report; and all of it is saved, version 2, and opens again.
TEST(CircuitWindow, HeatOutputsNewSettingsAndTheTitleBlockAreShownToldSavedAndOpened) {
  TempDir dir;
  const fs::path saved = dir.path() / "scuola.csv";
  const ScriptRun run = run_script(kOpen +
                                   "dump TCIRCUITO\n"
                                   "set TCIRCUITO.Edit9\n"
                                   "click TCIRCUITO.SpeedButton1\ndump TCIRCUITO\n"
                                   "set TCIRCUITO.Edit9 12,5\n"
                                   "set TCIRCUITO.Edit10 500\n"
                                   "set TCIRCUITO.Edit11 20\n"
                                   "set TCIRCUITO.Edit12 Scuola \"Verdi\", ala nord\n"
                                   "set TCIRCUITO.Edit13\n"
                                   "set TCIRCUITO.Edit14 ing. Rossi\n"
                                   "set TCIRCUITO.StringGrid1 2 2 0,3\n"
                                   "click TCIRCUITO.SpeedButton1\ndump Tform7\n"
                                   "click Tform7.BitBtn4\n"
                                   "click TCIRCUITO.BitBtn6\nfile " +
                                   saved.string() +
                                   "\nclick TCIRCUITO.BitBtn3\n"
                                   "click TCIRCUITO.BitBtn4\nfile " +
                                   saved.string() + "\ndump TCIRCUITO\n");
  expect_clean_end(run);
  const std::vector<WindowDump> dumps = dumps_of(run, "TCIRCUITO");
  ASSERT_EQ(dumps.size(), 3u);
  const auto cells = dumps[0].cells("StringGrid1");
  EXPECT_EQ(cells.at({3, 0}), "potenza W");
  EXPECT_EQ(cells.at({3, 3}), "4000");
  const std::pair<const char*, const char*> example[] = {
      {"Edit9", "10"},        {"Edit10", "1000"},
      {"Edit11", "16"},       {"Edit12", "Appartamento via dei Tigli 12: riscaldamento"},
      {"Edit13", "2026-014"}, {"Edit14", "ing. L. Ferri"}};
  for (const auto& [edit, text] : example)
    EXPECT_EQ(unquote(dumps[0].value(std::string(edit) + " text")), text) << edit;
  EXPECT_EQ(dumps[1].value("focus"), "Edit9");

  const std::vector<std::string> messages = with_prefix_text(run, "MESSAGE: ");
  ASSERT_EQ(messages.size(), 2u) << run.out;
  EXPECT_EQ(messages[0], "salto_termico mancante: serve a ricavare la portata dalla potenza");
  EXPECT_EQ(messages[1].rfind("ATTENZIONE: tratto 2: portata 0.300 minore della somma dei tratti "
                              "alimentati 0.",
                              0),
            0u)
      << messages[1];
  const std::vector<std::string> lines = viewer_lines(run);
  ASSERT_GE(lines.size(), 5u) << run.out;
  EXPECT_EQ(lines[0], "PROGETTO=Scuola \"Verdi\", ala nord");
  EXPECT_EQ(lines[1], "AUTORE=ing. Rossi");
  EXPECT_EQ(lines[2].rfind("DATA=", 0), 0u) << lines[2];
  EXPECT_EQ(lines[4], messages[1]);
  for (const char* line : {"SALTO TERMICO [K]=      12.5", "ECCESSO MIN [Pa]=     500.0",
                           "MISURA MIN [mm]=      20.0"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  const std::vector<WindowDump> report = dumps_of(run, "Tform7");
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(unquote(report[0].value("caption")),
            "RELAZIONE CIRCUITO - Scuola \"Verdi\", ala nord (modifiche non salvate)");

  const std::string text = file_text(saved);
  EXPECT_EQ(text.rfind("VELNARO circuito,2\n", 0), 0u) << text;
  for (const char* line : {"\nsalto_termico,12.5\n", "\neccesso_min,500\n", "\nmisura_min,20\n",
                           "\nprogetto,\"Scuola \"\"Verdi\"\", ala nord\"\n",
                           "\nautore,ing. Rossi\n", "\n2,1,0.3,,14,", "\n3,2,,4000,8,"})
    EXPECT_NE(text.find(line), std::string::npos) << line << text;
  EXPECT_EQ(text.find("commessa"), std::string::npos) << text;
  // Opened again, each field and cell as saved.
  EXPECT_EQ(unquote(dumps[2].value("Edit9 text")), "12.5");
  EXPECT_EQ(unquote(dumps[2].value("Edit12 text")), "Scuola \"Verdi\", ala nord");
  EXPECT_EQ(unquote(dumps[2].value("Edit13 text")), "");
  EXPECT_EQ(dumps[2].cells("StringGrid1").at({2, 2}), "0.3");
  EXPECT_EQ(dumps[2].cells("StringGrid1").at({3, 3}), "4000");
}

// The largest file read, its sections one long description, lacks all settings but the
// series: the window saves it with the settings it shows, and opens what it saved.
TEST(CircuitWindow, TheLargestFileOpenedIsSavedAndOpensAgain) {
  TempDir dir;
  std::string text =
      "VELNARO circuito,1\nserie,8\n\n" + std::string(kSectionHeader) + "\n1,0,1,10,0,,0,0,";
  text.append(static_cast<std::size_t>(kMaxCircuitFileBytes) - text.size() - 1, 'x');
  text += '\n';
  const fs::path file = dir.write("grande.csv", text);
  text.clear();
  text.shrink_to_fit();
  const fs::path saved = dir.path() / "salvato.csv";
  const ScriptRun run = run_script(kOpen + "click TCIRCUITO.BitBtn4\nfile " + file.string() +
                                   "\nclick TCIRCUITO.BitBtn6\nfile " + saved.string() +
                                   "\nclick TCIRCUITO.BitBtn4\nfile " + saved.string() + "\n");
  expect_clean_end(run);
  EXPECT_EQ(with_prefix_text(run, "MESSAGE: "), std::vector<std::string>{});
  ASSERT_TRUE(fs::exists(saved));
  EXPECT_GT(static_cast<long long>(fs::file_size(saved)), kMaxCircuitFileBytes);
  EXPECT_NE(file_text(saved).find("\nrugosita,"), std::string::npos);
}

// The file's descriptions with characters the grid cannot show (shown with '?'): each
// row saves its own, through rows added and deleted, and "pompa ?" typed is that text.
TEST(CircuitWindow, DescriptionsTheGridCannotShowAreSavedEachOnItsOwnRow) {
  TempDir dir;
  const std::string alpha = "pompa \xCE\xB1", beta = "pompa \xCE\xB2";
  const fs::path file =
      dir.write("pompe.csv", "VELNARO circuito,1\nserie,8\n\n" + std::string(kSectionHeader) +
                                 "\n"
                                 "1,0,,12,0,,0,0,collettore\n"
                                 "2,1,0.5,8,0,,0,0," +
                                 alpha + "\n3,1,0.4,5,0,,0,0," + beta + "\n4,1,0.3,5,0,,0,0,\n");
  const fs::path first = dir.path() / "a.csv", second = dir.path() / "b.csv";
  const ScriptRun run = run_script(kOpen + "click TCIRCUITO.BitBtn4\nfile " + file.string() +
                                   "\nset TCIRCUITO.StringGrid1 4 1 13\n"
                                   "set TCIRCUITO.StringGrid1 9 4 pompa ?\n"
                                   "click TCIRCUITO.BitBtn5\n"
                                   "select TCIRCUITO.StringGrid1 1\n"
                                   "click TCIRCUITO.BitBtn1\n"
                                   "click TCIRCUITO.BitBtn6\nfile " +
                                   first.string() +
                                   "\nselect TCIRCUITO.StringGrid1 3\n"
                                   "click TCIRCUITO.BitBtn2\n"
                                   "click TCIRCUITO.BitBtn6\nfile " +
                                   second.string() + "\ndump TCIRCUITO\n");
  expect_clean_end(run);
  EXPECT_TRUE(run.with_prefix("MESSAGE").empty()) << run.out;
  const auto cells = last_dump(run).cells("StringGrid1");
  EXPECT_EQ(cells.at({9, 3}), "pompa ?");
  const std::string rows = "1,0,,13,0,,0,0,collettore\n";
  EXPECT_NE(file_text(file).find("\n" + rows + "2,1,0.5,8,0,,0,0," + alpha + "\n3,1,0.4,5,0,,0,0," +
                                 beta + "\n4,1,0.3,5,0,,0,0,pompa ?\n"),
            std::string::npos)
      << file_text(file);
  EXPECT_NE(file_text(first).find("\n" + rows + "5,1,,,0,,0,0,\n2,1,0.5,8,0,,0,0," + alpha +
                                  "\n3,1,0.4,5,0,,0,0," + beta + "\n4,1,0.3,5,0,,0,0,pompa ?\n"),
            std::string::npos)
      << file_text(first);
  EXPECT_NE(file_text(second).find("\n" + rows + "5,1,,,0,,0,0,\n3,1,0.4,5,0,,0,0," + beta +
                                   "\n4,1,0.3,5,0,,0,0,pompa ?\n"),
            std::string::npos)
      << file_text(second);
}

struct LeaveCase {
  const char* name;
  const char* actions;  // after a cell of the example changed
  int questions;
  bool open;         // the window still open at the end
  const char* cell;  // the changed cell (row 3, column 4) as the last dump shows it
};

class LeavingWithChanges : public testing::TestWithParam<LeaveCase> {};

// Each way out of the circuit asks whether to save what changed; "Annulla" stays, "No"
// drops the change, "Si" saves it first (naming a file, as the circuit has none yet).
TEST_P(LeavingWithChanges, AsksWhetherToSave) {
  const LeaveCase& c = GetParam();
  TempDir dir;
  std::string actions = c.actions;
  for (std::size_t at; (at = actions.find("DIR")) != std::string::npos;)
    actions.replace(at, 3, dir.path().string());
  const ScriptRun run = run_script(kOpen + "set TCIRCUITO.StringGrid1 4 3 8,5\n" + actions +
                                   (c.open ? "dump TCIRCUITO\n" : kOpen + "dump TCIRCUITO\n"));
  expect_clean_end(run);
  const std::vector<std::string> questions = with_prefix_text(run, "QUESTION: ");
  EXPECT_EQ(static_cast<int>(questions.size()), c.questions);
  for (const std::string& q : questions) EXPECT_EQ(q, "Salvare il circuito modificato?");
  const auto cells = last_dump(run).cells("StringGrid1");
  EXPECT_EQ(cells.count({4, 3}) ? cells.at({4, 3}) : "<no row 3>", c.cell);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, LeavingWithChanges,
    testing::Values(
        LeaveCase{"FineAnnulla", "click TCIRCUITO.BitBtn7\nanswer annulla\n", 1, true, "8,5"},
        LeaveCase{"FineNo", "click TCIRCUITO.BitBtn7\nanswer No\n", 1, false, "8"},
        LeaveCase{"CloseBoxAnnulla", "close TCIRCUITO\nanswer annulla\n", 1, true, "8,5"},
        LeaveCase{"CloseBoxSi", "close TCIRCUITO\nanswer si\nfile DIR/salvato.csv\n", 1, false,
                  "8.5"},
        LeaveCase{"CloseBoxSiButNoFileNamed", "close TCIRCUITO\nanswer si\ncancel\n", 1, true,
                  "8,5"},
        LeaveCase{"OpenAnnulla", "click TCIRCUITO.BitBtn4\nanswer annulla\n", 1, true, "8,5"},
        LeaveCase{"OpenNoThenNoFileChosen", "click TCIRCUITO.BitBtn4\nanswer no\ncancel\n", 1, true,
                  "8,5"},
        LeaveCase{"NewAnnulla", "click TCIRCUITO.BitBtn3\nanswer annulla\n", 1, true, "8,5"},
        LeaveCase{"NewNo", "click TCIRCUITO.BitBtn3\nanswer no\n", 1, true, "<no row 3>"},
        LeaveCase{"ChangedBackAsksNothing", "set TCIRCUITO.StringGrid1 4 3 8\nclose TCIRCUITO\n", 0,
                  false, "8"},
        LeaveCase{"SavedAsksNothing",
                  "click TCIRCUITO.BitBtn5\nfile DIR/salvato.csv\nclick TCIRCUITO.BitBtn7\n", 0,
                  false, "8.5"}),
    [](const auto& info) { return std::string(info.param.name); });

// Once the circuit has a file, the question on leaving names it.
TEST(CircuitWindow, LeavingChangesToAFileNamesIt) {
  TempDir dir;
  const fs::path file = dir.path() / "rete.csv";
  const ScriptRun run =
      run_script(kOpen + "click TCIRCUITO.BitBtn5\nfile " + file.string() +
                 "\nset TCIRCUITO.StringGrid1 4 3 9\nclose TCIRCUITO\nanswer no\n");
  expect_clean_end(run);
  EXPECT_EQ(with_prefix_text(run, "QUESTION: "),
            (std::vector<std::string>{"Salvare le modifiche al circuito " + file.string() + "?"}));
}

// "Si" on leaving saves a circuit that cannot be computed yet as it is; the window
// opens it again as saved, and computing it names the cell at fault.
TEST(CircuitWindow, LeavingSavesACircuitThatCannotBeComputedYet) {
  TempDir dir;
  const fs::path file = dir.path() / "x.csv";
  const ScriptRun run =
      run_script(kOpen +
                 "set TCIRCUITO.StringGrid1 1 4 77\n"
                 "click TCIRCUITO.BitBtn7\nanswer si\nfile " +
                 file.string() + "\n" + kOpen + "click TCIRCUITO.SpeedButton1\ndump TCIRCUITO\n");
  expect_clean_end(run);
  EXPECT_EQ(with_prefix_text(run, "MESSAGE: "),
            (std::vector<std::string>{"tratto 4, colonna monte: tratto a monte 77 inesistente"}));
  EXPECT_NE(file_text(file).find("\n4,77,"), std::string::npos) << file_text(file);
  const WindowDump d = last_dump(run);
  EXPECT_EQ(unquote(d.value("caption")), "CALCOLO CIRCUITI - " + file.string());
  EXPECT_EQ(d.cells("StringGrid1").at({1, 4}), "77");
  EXPECT_EQ(d.value("StringGrid1 cursor"), "1 4");
  EXPECT_EQ(d.value("focus"), "StringGrid1");
}

TEST(CircuitWindow, FaultsAreReportedOnTheirCellOrFieldAndNothingTypedIsLost) {
  const ScriptRun run = run_script(kOpen +
                                   "set TCIRCUITO.StringGrid1 4 5 dodici\n"
                                   "click TCIRCUITO.SpeedButton1\ndump TCIRCUITO\n"
                                   "set TCIRCUITO.StringGrid1 4 5 12\n"
                                   "set TCIRCUITO.Edit1 settanta\n"
                                   "click TCIRCUITO.SpeedButton2\ndump TCIRCUITO\n"
                                   "set TCIRCUITO.Edit1 70\n"
                                   "set TCIRCUITO.Edit5 0,001\n"
                                   "click TCIRCUITO.SpeedButton1\ndump TCIRCUITO\n");
  expect_clean_end(run);
  const std::vector<std::string> messages = with_prefix_text(run, "MESSAGE: ");
  ASSERT_EQ(messages.size(), 3u) << run.out;
  EXPECT_EQ(messages[0], "tratto 5, colonna lunghezza: lunghezza: numero non valido");
  EXPECT_EQ(messages[1], "temperatura: numero non valido");
  EXPECT_EQ(messages[2].rfind("tratto 1: nessuna misura della serie rispetta i limiti", 0), 0u)
      << messages[2];
  const std::vector<WindowDump> dumps = dumps_of(run, "TCIRCUITO");
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(dumps[0].value("StringGrid1 cursor"), "4 5");
  EXPECT_EQ(dumps[0].cells("StringGrid1").at({4, 5}), "dodici");
  EXPECT_EQ(dumps[1].value("focus"), "Edit1");
  EXPECT_EQ(unquote(dumps[1].value("Edit1 text")), "settanta");
  EXPECT_EQ(dumps[2].value("StringGrid1 cursor"), "7 1");
  // No report or chart was shown.
  EXPECT_TRUE(dumps_of(run, "Tform7").empty());
  EXPECT_EQ(run.with_prefix("Tform7 visible 1").size() + run.with_prefix("TForm8 visible 1").size(),
            0u);
}

// Air at an altitude beyond the air table is computed, and the report starts with the
// warning; a temperature at or below absolute zero is refused on its field.
TEST(CircuitWindow, FiguresOutsideTheFormulasRangesAreToldAndAbsoluteZeroIsRefused) {
  const ScriptRun run = run_script(kOpen +
                                   "click TCIRCUITO.BitBtn3\n"
                                   "set TCIRCUITO.Edit12\nset TCIRCUITO.Edit13\n"
                                   "set TCIRCUITO.Edit14\n"
                                   "select TCIRCUITO.RadioGroup1 1\n"
                                   "set TCIRCUITO.Edit2 5000\n"
                                   "set TCIRCUITO.StringGrid1 2 1 500\n"
                                   "set TCIRCUITO.StringGrid1 4 1 10\n"
                                   "click TCIRCUITO.SpeedButton1\n"
                                   "dump Tform7\n"
                                   "click Tform7.BitBtn4\n"
                                   "set TCIRCUITO.Edit1 -300\n"
                                   "click TCIRCUITO.SpeedButton1\n"
                                   "dump TCIRCUITO\n");
  expect_clean_end(run);
  const std::vector<std::string> lines = viewer_lines(run);
  ASSERT_GE(lines.size(), 2u) << run.out;
  EXPECT_EQ(lines[0],
            "ATTENZIONE: altitudine 5000 m fuori dalla tabella dell'aria (da -250 a 3000 m): usata "
            "la pressione a 3000 m");
  EXPECT_EQ(lines[1].rfind("CIRCUITO ", 0), 0u) << lines[1];
  EXPECT_EQ(
      with_prefix_text(run, "MESSAGE: "),
      std::vector<std::string>{"temperatura pari o inferiore allo zero assoluto (-273.15 C)"});
  EXPECT_EQ(last_dump(run).value("focus"), "Edit1");
}

TEST(CircuitWindow, RowsAreAddedAfterTheSelectedOneAndDeletedUnlessTheyFeedOthers) {
  const ScriptRun run = run_script(kOpen +
                                   "select TCIRCUITO.StringGrid1 5\n"
                                   "click TCIRCUITO.BitBtn2\n"
                                   "select TCIRCUITO.StringGrid1 7\n"
                                   "click TCIRCUITO.BitBtn2\n"
                                   "select TCIRCUITO.StringGrid1 2\n"
                                   "click TCIRCUITO.BitBtn1\n"
                                   "dump TCIRCUITO\n");
  expect_clean_end(run);
  EXPECT_EQ(with_prefix_text(run, "MESSAGE: "),
            (std::vector<std::string>{"il tratto 5 alimenta i tratti 6, 7: eliminare prima quelli "
                                      "o cambiarne il tratto a monte"}));
  const WindowDump d = last_dump(run);
  EXPECT_EQ(d.value("StringGrid1 rows"), "8");
  const auto cells = d.cells("StringGrid1");
  EXPECT_EQ(cells.at({0, 3}), "7");  // numbered next, after the selected row
  EXPECT_EQ(cells.at({1, 3}), "2");  // fed by the selected section
  EXPECT_EQ(cells.at({0, 7}), "6");  // section 7 is gone
  EXPECT_EQ(d.value("StringGrid1 cursor"), "0 3");
}

// Deleting more than one section asks first, by the button as by Ctrl+-: "No" deletes
// nothing, "Si" all of them; a single section goes without a question.
TEST(CircuitWindow, DeletingSectionsAsksFirst) {
  const ScriptRun run = run_script(kOpen +
                                   "select TCIRCUITO.StringGrid1 0 6 8 7\n"
                                   "click TCIRCUITO.BitBtn2\nanswer no\ndump TCIRCUITO\n"
                                   "key TCIRCUITO.StringGrid1 ctrl+-\nanswer si\ndump TCIRCUITO\n"
                                   "select TCIRCUITO.StringGrid1 5\n"
                                   "key TCIRCUITO.StringGrid1 ctrl+-\ndump TCIRCUITO\n");
  expect_clean_end(run);
  EXPECT_EQ(with_prefix_text(run, "QUESTION: "),
            (std::vector<std::string>{"Eliminare 2 tratti?", "Eliminare 2 tratti?"}));
  const std::vector<WindowDump> dumps = dumps_of(run, "TCIRCUITO");
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(dumps[0].value("StringGrid1 rows"), "8");
  EXPECT_EQ(dumps[1].value("StringGrid1 rows"), "6");
  EXPECT_EQ(dumps[2].value("StringGrid1 rows"), "5");
}

// Adding and deleting follow the numbers typed: a number typed higher numbers the next
// section after it, a number typed away is no longer counted, an upstream typed makes a
// section feed another and no longer when typed away. Rows are added after the last and
// deleted at the top and at the bottom.
TEST(CircuitWindow, AddingAndDeletingFollowTheNumbersTypedAtTheGridsEdges) {
  const ScriptRun run = run_script(kOpen +
                                   "click TCIRCUITO.BitBtn3\n"
                                   "set TCIRCUITO.StringGrid1 0 1 40\n"
                                   "click TCIRCUITO.BitBtn1\n"  // 41 fed by 40
                                   "set TCIRCUITO.StringGrid1 0 2 7\n"
                                   "click TCIRCUITO.BitBtn1\n"  // 41 fed by 7
                                   "select TCIRCUITO.StringGrid1 2\n"
                                   "click TCIRCUITO.BitBtn2\n"  // 7 feeds 41
                                   "set TCIRCUITO.StringGrid1 1 3 40\n"
                                   "select TCIRCUITO.StringGrid1 2\n"
                                   "click TCIRCUITO.BitBtn2\n"  // 7 goes
                                   "select TCIRCUITO.StringGrid1 1\n"
                                   "click TCIRCUITO.BitBtn2\n"  // 40 feeds 41
                                   "select TCIRCUITO.StringGrid1 2\n"
                                   "click TCIRCUITO.BitBtn2\n"  // 41, the last row, goes
                                   "click TCIRCUITO.BitBtn2\n"  // 40 is the only one
                                   "click TCIRCUITO.BitBtn1\n"  // 41 fed by 40
                                   "set TCIRCUITO.StringGrid1 1 2 0\n"
                                   "select TCIRCUITO.StringGrid1 1\n"
                                   "click TCIRCUITO.BitBtn2\n"  // 40, the first row, goes
                                   "click TCIRCUITO.BitBtn1\n"  // 42 fed by 41
                                   "dump TCIRCUITO\n");
  expect_clean_end(run);
  EXPECT_EQ(with_prefix_text(run, "MESSAGE: "),
            (std::vector<std::string>{
                "il tratto 7 alimenta il tratto 41: eliminare prima quelli o cambiarne il tratto a "
                "monte",
                "il tratto 40 alimenta il tratto 41: eliminare prima quelli o cambiarne il tratto "
                "a monte",
                "il circuito deve avere almeno un tratto"}));
  const WindowDump d = last_dump(run);
  EXPECT_EQ(d.value("StringGrid1 rows"), "3");
  const auto cells = d.cells("StringGrid1");
  EXPECT_EQ(cells.at({0, 1}), "41");
  EXPECT_EQ(cells.at({1, 1}), "0");
  EXPECT_EQ(cells.at({0, 2}), "42");
  EXPECT_EQ(cells.at({1, 2}), "41");
  EXPECT_EQ(d.value("StringGrid1 cursor"), "1 2");  // on the row added, in the column typed in
}

TEST(CircuitWindow, FluidSwitchShowsItsFieldsAndRoughness) {
  const ScriptRun run = run_script(kOpen +
                                   "select TCIRCUITO.ListBox1 0\ndump TCIRCUITO\n"
                                   "select TCIRCUITO.RadioGroup1 1\ndump TCIRCUITO\n"
                                   "select TCIRCUITO.RadioGroup1 0\ndump TCIRCUITO\n");
  expect_clean_end(run);
  const std::vector<WindowDump> d = dumps_of(run, "TCIRCUITO");
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(unquote(d[0].value("Edit3 text")), "1.5");  // the copper series' roughness
  EXPECT_EQ(unquote(d[1].value("Edit3 text")), "150");
  for (const char* c : {"RadioGroup2", "Edit2", "Edit7", "Edit8"}) {
    EXPECT_EQ(d[0].value(std::string(c) + " visible"), "0") << c;
    EXPECT_EQ(d[1].value(std::string(c) + " visible"), "1") << c;
  }
  EXPECT_EQ(d[1].value("ListBox1 visible"), "0");
  EXPECT_EQ(unquote(d[2].value("Edit3 text")), "1.5");
}

// A fluid switched keeps the settings typed (the example's temperature, a roughness) and
// gives those still at the other fluid's defaults this one's; "nuovo" starts from every
// default, the title block empty, whatever the circuit left open had.
TEST(CircuitWindow, NewStartsFromTheDefaultsAndAFluidSwitchKeepsWhatWasTyped) {
  const ScriptRun run = run_script(kOpen +
                                   "select TCIRCUITO.RadioGroup1 1\n"
                                   "set TCIRCUITO.Edit3 200\n"
                                   "select TCIRCUITO.RadioGroup1 0\ndump TCIRCUITO\n"
                                   "select TCIRCUITO.RadioGroup1 1\n"
                                   "click TCIRCUITO.BitBtn3\nanswer no\ndump TCIRCUITO\n"
                                   "select TCIRCUITO.RadioGroup1 1\ndump TCIRCUITO\n");
  expect_clean_end(run);
  const std::vector<WindowDump> d = dumps_of(run, "TCIRCUITO");
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(unquote(d[0].value("Edit3 text")), "200");
  EXPECT_EQ(unquote(d[0].value("Edit1 text")), "70");
  EXPECT_EQ(unquote(d[1].value("caption")), "CALCOLO CIRCUITI - nuovo circuito");
  EXPECT_EQ(d[1].value("RadioGroup1 index"), "0");
  const CircuitSheet fresh = new_sheet();
  for (const SettingRow& setting : circuit_settings()) {
    if (setting.field.edit) {
      EXPECT_EQ(unquote(d[1].value(std::string(setting.field.edit) + " text")),
                fresh.field(setting.key))
          << setting.name;
    }
  }
  EXPECT_EQ(unquote(d[1].value("Edit12 text")), "");
  EXPECT_EQ(unquote(d[2].value("Edit3 text")), "150");
  EXPECT_EQ(unquote(d[2].value("Edit1 text")), "20");
}

// A path of exactly `length` characters in `dir`, through folders made for it, ending
// in `name`.
fs::path path_of_length(const fs::path& dir, std::size_t length, const std::string& name) {
  const fs::path folder = dir / "commesse 2026" / "condominio via dei mille";
  const std::size_t used = folder.string().size() + 2 + name.size();
  const fs::path padded = folder / std::string(length - used, 'p');
  fs::create_directories(padded);
  const fs::path path = padded / name;
  EXPECT_EQ(path.string().size(), length);
  return path;
}

// With a 126-character path, the report on screen keeps the file's name shortened in
// its middle and the mark of changes not saved on a line of its own; the viewer's
// caption ends with the mark.
TEST(CircuitWindow, TheUnsavedMarkStaysWithALongPath) {
  TempDir dir;
  const fs::path saved = path_of_length(dir.path(), 126, "impianto.csv");
  const std::string s = saved.string();
  const ScriptRun run = run_script(kOpenVersion1 + "click TCIRCUITO.BitBtn6\nfile " + s +
                                   "\nclick TCIRCUITO.SpeedButton1\ndump Tform7\n"
                                   "click Tform7.BitBtn4\n"
                                   "set TCIRCUITO.StringGrid1 4 3 8,5\n"
                                   "click TCIRCUITO.SpeedButton1\ndump Tform7\n"
                                   "click Tform7.BitBtn4\nclick TCIRCUITO.BitBtn7\nanswer no\n");
  expect_clean_end(run);
  const std::vector<WindowDump> shown = dumps_of(run, "Tform7");
  ASSERT_EQ(shown.size(), 2u);
  const std::string name_line = "CIRCUITO " + s.substr(0, 59) + "..." + s.substr(s.size() - 59);
  const std::string caption =
      "RELAZIONE CIRCUITO - " + s.substr(0, 28) + "..." + s.substr(s.size() - 29);
  const struct {
    std::string second_line, caption;
  } expected[] = {{"FLUIDO=ACQUA", caption},
                  {"(modifiche non salvate)", caption + " (modifiche non salvate)"}};
  for (std::size_t k = 0; k < 2; ++k) {
    const auto cells = shown[k].cells("StringGrid1");
    EXPECT_EQ(rtrim(cells.at({0, 0})), name_line);
    EXPECT_EQ(rtrim(cells.at({0, 1})), expected[k].second_line);
    EXPECT_EQ(unquote(shown[k].value("caption")), expected[k].caption);
  }
}

// "salva con nome" writes as the command line writes OUT: through a link into its
// target, keeping a file's mode; a file that may not be written and the program's own
// fittings table are refused with a message, and the window keeps its changes.
TEST(CircuitWindow, SavingFollowsLinksKeepsModesAndRefusesWhatItMustNotReplace) {
  TempDir work;
  for (const char* f : {"nserie6.dat", "tubi.dat", "canali.txt", "pezzi.csv", "informo.txt",
                        "circuito_esempio.csv"})
    fs::copy_file(fs::path(VELNARO_DATA_DIR) / f, work.path() / f);
  const std::string fittings = file_text(work.path() / "pezzi.csv");
  fs::create_directory(work.path() / "altrove");
  const fs::path target = work.write("altrove/vero.csv", "");
  fs::permissions(target, fs::perms(0640));
  fs::create_symlink("altrove/vero.csv", work.path() / "via.csv");
  const fs::path locked = work.write("bloccato.csv", "da tenere\n");
  fs::permissions(locked, fs::perms(0444));
  auto save_as = [](const std::string& name) {
    return "click TCIRCUITO.BitBtn6\nfile " + name + "\n";
  };
  ScriptOptions options;
  options.work_dir = work.path();
  const ScriptRun run =
      run_script(kOpen + "set TCIRCUITO.StringGrid1 4 3 8,5\n" + save_as("bloccato.csv") +
                     save_as("pezzi.csv") + "dump TCIRCUITO\n" + save_as("via.csv") +
                     "dump TCIRCUITO\nclick TCIRCUITO.BitBtn7\n",
                 options);
  expect_clean_end(run);
  EXPECT_EQ(with_prefix_text(run, "MESSAGE: "),
            (std::vector<std::string>{
                "impossibile salvare il circuito: bloccato.csv: impossibile scrivere il file "
                "(Permission denied)",
                "impossibile salvare il circuito: pezzi.csv: e il file letto come tabella dei "
                "pezzi speciali (pezzi.csv): nulla e stato scritto"}))
      << run.out;
  EXPECT_EQ(file_text(locked), "da tenere\n");
  EXPECT_EQ(file_text(work.path() / "pezzi.csv"), fittings);
  const std::vector<WindowDump> d = dumps_of(run, "TCIRCUITO");
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(unquote(d[0].value("caption")), "CALCOLO CIRCUITI - esempio *");
  EXPECT_EQ(unquote(d[1].value("caption")), "CALCOLO CIRCUITI - via.csv");
  EXPECT_TRUE(fs::is_symlink(work.path() / "via.csv"));
  EXPECT_NE(file_text(target).find("\n3,2,,4000,8.5,"), std::string::npos) << file_text(target);
  EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640));
}

// The series list chooses as the keys move it, as a click does: each move puts the
// series' roughness in its field (which held a figure no series has), and "calcola"
// sizes from the series highlighted last and names it.
TEST(CircuitWindow, KeysChooseTheSeriesAsClicksDo) {
  const PipeArchive archive = load_pipe_archive(VELNARO_DATA_DIR);
  const std::vector<std::string> moves = {"End", "Home", "Down", "PageDown", "a c c"};
  std::string script = kOpen + "dump TCIRCUITO\n";
  for (const std::string& keys : moves)
    script += "set TCIRCUITO.Edit3 999\nkey TCIRCUITO.ListBox1 " + keys + "\ndump TCIRCUITO\n";
  script += "click TCIRCUITO.SpeedButton1\ndump Tform7\nclick Tform7.BitBtn4\n";
  const ScriptRun run = run_script(script);
  expect_clean_end(run);
  const std::vector<WindowDump> d = dumps_of(run, "TCIRCUITO");
  ASSERT_EQ(d.size(), moves.size() + 1);
  const std::vector<std::string> names = d[0].items("ListBox1");
  const auto index = [&](std::size_t n) { return std::stoi(d[n].value("ListBox1 index")); };
  EXPECT_EQ(index(0), 7);  // the example circuit's series 8
  EXPECT_EQ(index(1), static_cast<int>(names.size()) - 1);
  EXPECT_EQ(index(2), 0);
  EXPECT_EQ(index(3), 1);
  EXPECT_GT(index(4), 2);
  EXPECT_GT(index(5), index(4));
  EXPECT_EQ(names.at(static_cast<std::size_t>(index(5))).rfind("ACC", 0), 0u);
  for (std::size_t n = 1; n < d.size(); ++n)
    EXPECT_EQ(unquote(d[n].value("Edit3 text")),
              exact_number(archive.series[static_cast<std::size_t>(index(n) + 1)].roughness))
        << n;
  const std::string named = "SERIE=" + format_int(index(5) + 1, 3) + " " +
                            names.at(static_cast<std::size_t>(index(5))).substr(0, 20);
  const std::vector<std::string> report = viewer_lines(run);
  EXPECT_TRUE(std::any_of(report.begin(), report.end(), [&](const std::string& l) {
    return l.rfind(named, 0) == 0;
  })) << named;
}

struct MisuseCase {
  const char* name;
  const char* script;
  const char* error;
};

class ScriptMisuse : public testing::TestWithParam<MisuseCase> {};

TEST_P(ScriptMisuse, StopsTheRunNamingTheLine) {
  const MisuseCase& c = GetParam();
  const ScriptRun run = run_script(kOpen + c.script);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptMisuse,
    testing::Values(
        MisuseCase{"AnswerWithoutQuestion", "answer si\n",
                   "script line 2: no question box or file dialog is open"},
        MisuseCase{"ClickWhileAsked",
                   "set TCIRCUITO.Edit1 1\nclose TCIRCUITO\nclick TCIRCUITO.BitBtn7\n",
                   "script line 4: a question box is open: expected 'answer si|no|annulla'"},
        MisuseCase{"FileForAQuestion", "set TCIRCUITO.Edit1 1\nclose TCIRCUITO\nfile x.csv\n",
                   "script line 4: a question box is open"},
        MisuseCase{"AnswerForAFileDialog", "click TCIRCUITO.BitBtn4\nanswer no\n",
                   "script line 3: a file dialog is open: expected 'file PATH' or 'cancel'"},
        MisuseCase{"UnknownAnswer", "set TCIRCUITO.Edit1 1\nclose TCIRCUITO\nanswer forse\n",
                   "expected 'answer si', 'answer no' or 'answer annulla'"},
        MisuseCase{"TypingIntoAHeading", "set TCIRCUITO.StringGrid1 0 0 x\n",
                   "cell 0 0 of 'TCIRCUITO.StringGrid1' is not one to type into"},
        MisuseCase{"TypingBeyondTheRows", "set TCIRCUITO.StringGrid1 99 1 x\n",
                   "is not one to type into"},
        MisuseCase{"SelectingTheHeadings", "select TCIRCUITO.StringGrid1 0\n",
                   "row 0 is not one to select in 'TCIRCUITO.StringGrid1'"},
        MisuseCase{"CancelWithSomething", "cancel now\n", "action 'cancel' takes nothing"},
        MisuseCase{"UnknownKey", "key TCIRCUITO.ListBox1 Down Dwn\n",
                   "script line 2: unknown key 'Dwn'"},
        MisuseCase{"NoKeys", "key TCIRCUITO.ListBox1\n", "expected KEYS after"},
        MisuseCase{"KeyToALabel", "key TCIRCUITO.Label1 a\n",
                   "'TCIRCUITO.Label1' does not take the keyboard focus"},
        MisuseCase{"KeyToAHiddenField", "key TCIRCUITO.Edit2 a\n",  // air only
                   "'TCIRCUITO.Edit2' is not visible"},
        MisuseCase{"WaitOffscreen", "wait key\n", "'wait key' needs a display"},
        MisuseCase{"WaitForTime", "wait 100\n", "expected 'wait key'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The glycol is chosen beside the temperature and its concentration and lowest
// temperature typed in their fields: the report tells the mixture (and that it freezes
// above the lowest temperature), the file saves them, and they open again as saved;
// for air they are hidden.
TEST(CircuitWindow, TheGlycolIsChosenReportedSavedAndOpened) {
  TempDir dir;
  const fs::path saved = dir.path() / "glicole.csv";
  const ScriptRun run = run_script(kOpen +
                                   "select TCIRCUITO.ComboBox2 2\n"
                                   "set TCIRCUITO.Edit16 30\n"
                                   "set TCIRCUITO.Edit17 -15\n"
                                   "set TCIRCUITO.Edit1 7\n"
                                   "click TCIRCUITO.SpeedButton1\ndump Tform7\n"
                                   "click Tform7.BitBtn4\n"
                                   "click TCIRCUITO.BitBtn6\nfile " +
                                   saved.string() +
                                   "\nclick TCIRCUITO.BitBtn3\n"
                                   "click TCIRCUITO.BitBtn4\nfile " +
                                   saved.string() +
                                   "\ndump TCIRCUITO\n"
                                   "select TCIRCUITO.RadioGroup1 1\ndump TCIRCUITO\n");
  expect_clean_end(run);
  const std::vector<std::string> lines = viewer_lines(run);
  for (const char* line :
       {"ANTIGELO=GLICOLE PROPILENICO", "CONCENTRAZIONE [% in massa]=      30.0",
        "TEMPERATURA DI CONGELAMENTO [C]=     -12.8", "TEMPERATURA MINIMA [C]=     -15.0",
        "ATTENZIONE: protezione antigelo insufficiente: il fluido gela a -12.8 C, temperatura "
        "minima -15.0 C"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  const std::string text = file_text(saved);
  for (const char* line :
       {"\nantigelo,propilenico\n", "\nconcentrazione,30\n", "\ntemperatura_minima,-15\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << text;
  const std::vector<WindowDump> dumps = dumps_of(run, "TCIRCUITO");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0].value("ComboBox2 index"), "2");
  EXPECT_EQ(unquote(dumps[0].value("Edit16 text")), "30");
  EXPECT_EQ(unquote(dumps[0].value("Edit17 text")), "-15");
  EXPECT_EQ(dumps[1].value("ComboBox2 visible"), "0");
  EXPECT_EQ(dumps[1].value("Edit16 visible"), "0");
}

// The circuit window's sheet as a spreadsheet user drives it through the script driver:
// a spreadsheet's copy of a whole section table pasted in and copied back out, blocks
// selected with the keys, each kind of change undone back to the saved state and done
// again, the fittings list writing a "pezzi" cell the file reader reads back, and the
// valve column kept through open and save and written by the valve list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../desktop/window_dump.h"
#include "circuit/catalogue.h"
#include "circuit/circuit_file.h"
#include "circuit/fixture_table.h"
#include "circuit_fixture.h"
#include "support/example_folder.h"
#include "support/script_runner.h"
#include "support/temp_dir.h"
#include "typed_settings.h"

namespace {

namespace fs = std::filesystem;

const std::string kOpen = "click TForm1.BitBtn4\n";
const std::string kGrid = "TCIRCUITO.StringGrid1";

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

const std::string& example_text() {
  static const std::string text = whole_file(heat_example_file());
  return text;
}

// The example's section table (its heading first) as a spreadsheet copies it: tabs
// between cells, a line end after each row; `decimal_comma` as an Italian one shows
// figures. The example's cells hold no comma nor quote.
std::string spreadsheet_copy(bool heading, bool decimal_comma) {
  const std::vector<std::string> lines = lines_of(example_text());
  std::size_t at = 0;
  while (lines[at].rfind("tratto,", 0) != 0) ++at;
  std::string out;
  for (std::size_t i = heading ? at : at + 1; i < lines.size(); ++i) {
    std::string row = lines[i];
    for (char& c : row)
      if (c == ',') c = '\t';
    if (decimal_comma)
      for (char& c : row)
        if (c == '.') c = ',';
    out += row + "\n";
  }
  return out;
}

// The text as the driver's `paste` action and the CLIPBOARD line write it.
std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\t' ? "\\t" : c == '\n' ? "\\n" : std::string(1, c);
  return out;
}

void expect_clean_end(const ScriptRun& run) {
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.has_line("END")) << run.err;
}

TEST(CircuitSheetClipboard, ASpreadsheetsCopyOfTheExamplePastedInIsTheExampleAndCopiesBackOut) {
  for (const bool heading : {true, false}) {
    SCOPED_TRACE(heading ? "with its heading, points" : "without heading, decimal commas");
    TempDir dir;
    const fs::path saved = dir.path() / "incollato.csv";
    const ScriptRun run = run_script(
        kOpen + "click TCIRCUITO.BitBtn3\n" + typed_settings(example_text()) + "select " + kGrid +
        " 0 1 0 1\n" + "paste " + kGrid + " " + escaped(spreadsheet_copy(heading, !heading)) +
        "\n" + "click TCIRCUITO.BitBtn6\nfile " + saved.string() + "\ndump TCIRCUITO\n" + "key " +
        kGrid + " ctrl+a ctrl+c\n" + "click TCIRCUITO.BitBtn7\n");
    expect_clean_end(run);
    EXPECT_TRUE(run.with_prefix("MESSAGE").empty()) << run.out;
    EXPECT_EQ(whole_file(saved), example_text());
    // Back out through the clipboard: every section, as a spreadsheet reads it, with
    // the valve, fixtures and rise columns the example leaves empty last.
    std::string copied;
    for (const std::string& row : lines_of(spreadsheet_copy(false, !heading)))
      copied += row + "\t\t\t\n";
    EXPECT_EQ(run.with_prefix("CLIPBOARD "),
              (std::vector<std::string>{"CLIPBOARD \"" + escaped(copied) + "\""}));
    const WindowDump d = dumps_of(run, "TCIRCUITO").back();
    EXPECT_EQ(unquote(d.value("caption")), "CALCOLO CIRCUITI - " + saved.string());
    EXPECT_EQ(d.cells("StringGrid1").at({3, 0}), "potenza W");
    EXPECT_EQ(d.cells("StringGrid1").at({4, 0}), "lunghezza m");
    EXPECT_EQ(d.cells("StringGrid1").at({2, 0}), "portata mc/h");
  }
}

TEST(CircuitSheetClipboard, BlocksSelectedWithTheKeysAreCopiedCutAndRefusedWhole) {
  const ScriptRun run = run_script(
      kOpen + "select " + kGrid + " 3 3 3 3\n" + "key " + kGrid +
      " shift+Down shift+Right ctrl+c\n" + "select " + kGrid + " 6 2 8 2\n" + "key " + kGrid +
      " ctrl+x\n" + "dump TCIRCUITO\n" + "select " + kGrid + " 11 1 11 1\n" + "paste " + kGrid +
      " 1\\t2\\t3\\n\n" + "dump TCIRCUITO\n" + "click TCIRCUITO.BitBtn7\nanswer no\n");
  expect_clean_end(run);
  EXPECT_EQ(run.with_prefix("CLIPBOARD "),
            (std::vector<std::string>{"CLIPBOARD \"4000\\t8\\n2900\\t10\\n\"",
                                      "CLIPBOARD \"TDIR*1;CURVA90*2\\t0\\t0\\n\""}));
  const std::vector<WindowDump> d = dumps_of(run, "TCIRCUITO");
  ASSERT_EQ(d.size(), 2u);
  const auto cut = d[0].cells("StringGrid1");
  EXPECT_EQ(cut.at({6, 2}), "");
  EXPECT_EQ(cut.at({8, 2}), "");
  EXPECT_EQ(cut.at({9, 2}), "dorsale piano terra");
  EXPECT_EQ(unquote(d[0].value("caption")), "CALCOLO CIRCUITI - esempio *");
  // Three columns from "apparecchi", which has two up to the last: nothing pasted.
  EXPECT_EQ(run.with_prefix("MESSAGE: "),
            (std::vector<std::string>{"MESSAGE: impossibile incollare 3 colonne dalla colonna "
                                      "apparecchi: ce ne sono 2 fino all'ultima (nulla e "
                                      "stato incollato)"}));
  EXPECT_EQ(d[1].cells("StringGrid1"), cut);
}

// A spreadsheet's columns pasted under their heading, in another order than the grid's,
// go to the columns they name; a heading naming a column the grid lacks pastes nothing;
// the paste is one step of undo.
TEST(CircuitSheetClipboard, ColumnsPastedUnderTheirHeadingGoWhereTheyAreNamed) {
  const ScriptRun run =
      run_script(kOpen + "dump TCIRCUITO\n" + "select " + kGrid + " 5 2 5 2\n" + "paste " + kGrid +
                 " descrizione\\tlunghezza m\\nnuova\\t9\\n\n" + "dump TCIRCUITO\n" + "paste " +
                 kGrid + " k\\txyz\\n1\\t2\\n\n" + "dump TCIRCUITO\n" + "key " + kGrid +
                 " ctrl+z\n" + "dump TCIRCUITO\n" + "click TCIRCUITO.BitBtn7\n");
  expect_clean_end(run);
  EXPECT_EQ(
      run.with_prefix("MESSAGE: "),
      (std::vector<std::string>{"MESSAGE: colonna sconosciuta: xyz (nulla e stato incollato)"}));
  const std::vector<WindowDump> d = dumps_of(run, "TCIRCUITO");
  ASSERT_EQ(d.size(), 4u);
  auto expected = d[0].cells("StringGrid1");
  expected[{9, 2}] = "nuova";
  expected[{4, 2}] = "9";
  EXPECT_EQ(d[1].cells("StringGrid1"), expected);
  EXPECT_EQ(d[2].cells("StringGrid1"), expected);
  EXPECT_EQ(d[3].cells("StringGrid1"), d[0].cells("StringGrid1"));
  EXPECT_EQ(unquote(d[3].value("caption")), "CALCOLO CIRCUITI - esempio");
}

// What undo and redo compare: the texts of the fields and cells, the choices and the
// caption.
std::vector<std::string> texts_of(const ScriptRun& run, std::size_t dump) {
  std::vector<std::string> out;
  std::size_t seen = 0;
  for (const std::string& l : run.lines) {
    if (l.rfind("TCIRCUITO caption ", 0) == 0) ++seen;
    if (seen != dump + 1 || l.rfind("TCIRCUITO", 0) != 0) continue;
    if (l.find(" cell ") != std::string::npos || l.find(" text ") != std::string::npos ||
        l.find(" index ") != std::string::npos || l.find(" rows ") != std::string::npos ||
        l.rfind("TCIRCUITO caption ", 0) == 0)
      out.push_back(l);
  }
  return out;
}

struct UndoCase {
  const char* name;
  const char* act;  // after the example opened
  int steps;        // the steps it makes
};

class UndoRedo : public testing::TestWithParam<UndoCase> {};

// Each change undone step by step is back to the saved example (no unsaved mark), and
// done again is the change as it was made; Ctrl+Y and Ctrl+Shift+Z both redo.
TEST_P(UndoRedo, BackToTheSavedStateAndForwardAgain) {
  const UndoCase& c = GetParam();
  std::string undo, redo;
  for (int i = 0; i < c.steps; ++i) {
    undo += " ctrl+z";
    redo += i % 2 ? " ctrl+shift+Z" : " ctrl+y";
  }
  const ScriptRun run = run_script(
      kOpen + "dump TCIRCUITO\n" + c.act + "dump TCIRCUITO\n" + "key " + kGrid + undo +
      "\ndump TCIRCUITO\n" + "key " + kGrid + undo.substr(0, 7) + "\ndump TCIRCUITO\n" + "key " +
      kGrid + redo + "\ndump TCIRCUITO\n" + "click TCIRCUITO.BitBtn7\n" + "answer no\n");
  expect_clean_end(run);
  EXPECT_TRUE(run.with_prefix("MESSAGE").empty()) << run.out;
  const std::vector<std::string> saved = texts_of(run, 0), changed = texts_of(run, 1);
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(saved.front(), "TCIRCUITO caption \"CALCOLO CIRCUITI - esempio\"");
  EXPECT_EQ(changed.front(), "TCIRCUITO caption \"CALCOLO CIRCUITI - esempio *\"");
  EXPECT_NE(changed, saved);
  EXPECT_EQ(texts_of(run, 2), saved);
  // Nothing more to undo.
  EXPECT_EQ(texts_of(run, 3), saved);
  EXPECT_EQ(texts_of(run, 4), changed);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, UndoRedo,
    testing::Values(
        UndoCase{"Cell", "set TCIRCUITO.StringGrid1 3 3 8,5\n", 1},
        UndoCase{"Field", "set TCIRCUITO.Edit6 25\n", 1},
        UndoCase{"Revision", "set TCIRCUITO.Edit15 B\n", 1},
        UndoCase{"FieldKeys", "key TCIRCUITO.Edit1 Backspace Backspace 8 0 Tab\n", 1},
        UndoCase{"Fluid", "select TCIRCUITO.RadioGroup1 1\n", 1},
        UndoCase{"Series", "select TCIRCUITO.ListBox1 2\n", 1},
        UndoCase{"Added", "select TCIRCUITO.StringGrid1 2\nclick TCIRCUITO.BitBtn1\n", 1},
        UndoCase{"Inserted", "select TCIRCUITO.StringGrid1 3\nclick TCIRCUITO.BitBtn8\n", 1},
        UndoCase{"InsertedByKey",
                 "select TCIRCUITO.StringGrid1 0 1 0 1\n"
                 "key TCIRCUITO.StringGrid1 ctrl++\n",
                 1},
        UndoCase{"DeletedWithText", "select TCIRCUITO.StringGrid1 7\nclick TCIRCUITO.BitBtn2\n", 1},
        UndoCase{"DeletedBlockByKey",
                 "select TCIRCUITO.StringGrid1 0 6 8 7\n"
                 "key TCIRCUITO.StringGrid1 ctrl+-\nanswer si\n",
                 1},
        UndoCase{"Pasted",
                 "select TCIRCUITO.StringGrid1 2 6 2 6\n"
                 "paste TCIRCUITO.StringGrid1 0,1\\t3\\n0,2\\t4\\n0,3\\t5\\n\n",
                 1},
        UndoCase{"Cut", "select TCIRCUITO.StringGrid1 2 3 5 4\nkey TCIRCUITO.StringGrid1 ctrl+x\n",
                 1},
        UndoCase{"Emptied",
                 "select TCIRCUITO.StringGrid1 8 1 8 7\nkey TCIRCUITO.StringGrid1 Delete\n", 1},
        UndoCase{"OneOfEach",
                 "set TCIRCUITO.StringGrid1 3 3 8,5\nset TCIRCUITO.Edit6 25\n"
                 "select TCIRCUITO.StringGrid1 2\nclick TCIRCUITO.BitBtn1\n"
                 "select TCIRCUITO.StringGrid1 7\nclick TCIRCUITO.BitBtn2\n"
                 "select TCIRCUITO.StringGrid1 2 6 2 6\n"
                 "paste TCIRCUITO.StringGrid1 0,1\\n0,2\\n0,3\\n\n",
                 5}),
    [](const auto& info) { return std::string(info.param.name); });

// The water fittings of the shipped table, in the list's order.
std::vector<std::string> water_fittings() {
  const FittingsRead read = read_fittings_table(VELNARO_DATA_DIR "/pezzi.csv");
  std::vector<std::string> codes;
  for (const Fitting& f : read.fittings)
    if (f.fluid == CircuitFluid::water) codes.push_back(f.code);
  return codes;
}

int list_row(const std::string& code) {
  const std::vector<std::string> codes = water_fittings();
  const auto at = std::find(codes.begin(), codes.end(), code);
  EXPECT_NE(at, codes.end()) << code;
  return static_cast<int>(at - codes.begin()) + 1;
}

// "pezzi..." and F4 open the list of the fluid's fittings with the cell's counts; OK
// writes the counts chosen into the cell in the file's form, which the file reader
// reads back; "annulla" leaves the cell; the pick is undone as one step.
TEST(CircuitSheetFittings, TheListWritesTheCellTheFileReaderReadsBack) {
  TempDir dir;
  const fs::path saved = dir.path() / "pezzi_scelti.csv";
  const std::string count = "set TPEZZI.StringGrid1 0 ";
  // The window opens on the example given by heat output.
  const HeatExampleFolder folder;
  ScriptOptions options;
  options.work_dir = folder.path();
  const ScriptRun run = run_script(
      kOpen + "select " + kGrid + " 6 3 6 3\n" + "click TCIRCUITO.BitBtn9\n" + "dump TPEZZI\n" +
          count + std::to_string(list_row("CURVA90")) + " 3\n" + count +
          std::to_string(list_row("TDER")) + " 0\n" + count + std::to_string(list_row("SARAC")) +
          " 1\n" + "click TPEZZI.BitBtn1\n" + "dump TCIRCUITO\n" + "select " + kGrid +
          " 6 4 6 4\nkey " + kGrid + " F4\n" + count + std::to_string(list_row("SARAC")) + " 5\n" +
          "click TPEZZI.BitBtn2\n" + "click TCIRCUITO.BitBtn6\nfile " + saved.string() + "\n" +
          "key " + kGrid + " ctrl+z\ndump TCIRCUITO\n" + "click TCIRCUITO.BitBtn7\nanswer no\n",
      options);
  expect_clean_end(run);
  EXPECT_TRUE(run.with_prefix("MESSAGE").empty()) << run.out;
  const WindowDump list = dumps_of(run, "TPEZZI").front();
  EXPECT_EQ(unquote(list.value("caption")), "PEZZI SPECIALI - acqua");
  const auto listed = list.cells("StringGrid1");
  EXPECT_EQ(listed.at({0, list_row("TDER")}), "1");
  EXPECT_EQ(listed.at({0, list_row("CURVA90")}), "2");
  EXPECT_EQ(listed.at({0, list_row("SARAC")}), "");
  EXPECT_EQ(static_cast<int>(std::stoi(list.value("StringGrid1 rows"))),
            static_cast<int>(water_fittings().size()) + 1);

  const std::vector<WindowDump> d = dumps_of(run, "TCIRCUITO");
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].cells("StringGrid1").at({6, 3}), "CURVA90*3;SARAC*1");
  EXPECT_EQ(d[1].cells("StringGrid1").at({6, 3}), "TDER*1;CURVA90*2");
  EXPECT_EQ(d[1].cells("StringGrid1").at({6, 4}), "TDER*1;CURVA90*3");

  // The file reader reads the counts chosen.
  const std::string text = whole_file(saved);
  const CircuitRead read = parse_circuit(text, saved.string(), shipped_catalogue());
  ASSERT_FALSE(read.error) << read.error->text();
  const auto& fittings = read.circuit.sections[2].fittings;
  ASSERT_EQ(fittings.size(), 2u);
  EXPECT_EQ(fittings[0].code, "CURVA90");
  EXPECT_EQ(fittings[0].count, 3);
  EXPECT_EQ(fittings[1].code, "SARAC");
  EXPECT_EQ(fittings[1].count, 1);
  EXPECT_NE(text.find("\n3,2,,4000,8,0,CURVA90*3;SARAC*1,0,9000,radiatori soggiorno\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\n4,2,,2900,10,0,TDER*1;CURVA90*3,0,9000,"), std::string::npos) << text;
}

}  // namespace

namespace {

// The row of the valve list that shows the shipped table's valve `code` (row 1: none).
int valve_row(const std::string& code) {
  const ValvesRead read = read_valve_table(VELNARO_DATA_DIR "/valvole.csv");
  for (std::size_t i = 0; i < read.valves.size(); ++i)
    if (read.valves[i].code == code) return static_cast<int>(i) + 2;
  ADD_FAILURE() << code;
  return 1;
}

// A circuit whose terminals carry valves shows them in the "valvola" column, last, is
// computed and saved with them; saved again from the window, its file does not change.
TEST(CircuitSheetValves, TheValveColumnIsShownAndSavedAsTheFileHasIt) {
  TempDir dir;
  const fs::path first = dir.path() / "prima.csv", second = dir.path() / "seconda.csv";
  const std::string open = "click TCIRCUITO.BitBtn4\nfile ";
  const ScriptRun run = run_script(
      kOpen + open + VELNARO_SOURCE_DIR "/docs/circuito_valvole.csv\n" + "dump TCIRCUITO\n" +
      "click TCIRCUITO.BitBtn11\n" + "click TCIRCUITO.BitBtn6\nfile " + first.string() + "\n" +
      open + first.string() + "\n" + "click TCIRCUITO.BitBtn6\nfile " + second.string() + "\n" +
      "click TCIRCUITO.BitBtn7\n");
  expect_clean_end(run);
  EXPECT_TRUE(run.with_prefix("MESSAGE").empty()) << run.out;
  const auto cells = dumps_of(run, "TCIRCUITO").front().cells("StringGrid1");
  EXPECT_EQ(cells.at({10, 0}), "valvola");
  EXPECT_EQ(cells.at({9, 0}), "descrizione");
  EXPECT_EQ(cells.at({10, 1}), "");
  EXPECT_EQ(cells.at({10, 2}), "VK8_DN15");
  EXPECT_EQ(cells.at({10, 3}), "VK8_DN15");
  const std::string text = whole_file(first);
  EXPECT_NE(text.find("apparecchio,descrizione,valvola\n1,0,,,0,,,100,10000,caldaia,\n"
                      "2,1,0.3,,0,,,100,5000,radiatore A,VK8_DN15\n"
                      "3,1,0.2,,0,,,100,2000,radiatore B,VK8_DN15\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(whole_file(second), text);
  // Computed with them: terminal 2's valve fully open at its position 8.
  const std::vector<std::string> copied = run.with_prefix("CLIPBOARD ");
  ASSERT_EQ(copied.size(), 1u);
  EXPECT_NE(copied[0].find("\\tVK8_DN15\\t"), std::string::npos) << copied[0];
  EXPECT_NE(copied[0].find("\\t8\\t0.75\\t"), std::string::npos) << copied[0];
}

// A domestic water circuit shows its terminals' fixtures in the "apparecchi" column and
// is saved with them and with its simultaneity, which the window keeps as the file gives it:
// the house of the docs without its heights and pressure, "apparecchi" its last column.
TEST(CircuitSheetFixtures, TheFixturesAndTheSimultaneityAreShownAndSavedAsTheFileHasThem) {
  TempDir dir;
  const fs::path house = dir.write(
      "casa.csv",
      "VELNARO circuito,2\ntemperatura,15\nserie,2\nvelocita_max,2\ncontemporaneita,"
      "residenziale\n\ntratto,monte,lunghezza,misura,descrizione,apparecchi\n"
      "1,0,12,0,allacciamento e colonna al piano terra,\n"
      "2,1,3,0,colonna dal piano terra al primo,\n3,2,3,0,colonna dal primo piano al secondo,\n"
      "10,1,6,0,bagno A piano terra,LAVABO;BIDET;WC_CASSETTA;VASCA\n"
      "11,1,8,0,bagno B piano terra,LAVABO;BIDET;WC_CASSETTA;DOCCIA\n"
      "12,1,10,0,cucina e lavanderia,LAVELLO;LAVATRICE\n"
      "20,2,6,0,bagno A primo piano,LAVABO;BIDET;WC_CASSETTA;VASCA\n"
      "21,2,8,0,bagno B primo piano,LAVABO;BIDET;WC_CASSETTA;DOCCIA\n"
      "30,3,6,0,bagno A secondo piano,LAVABO;BIDET;WC_CASSETTA;VASCA\n"
      "31,3,8,0,bagno B secondo piano,LAVABO;BIDET;WC_CASSETTA;DOCCIA\n");
  const fs::path first = dir.path() / "prima.csv", second = dir.path() / "seconda.csv";
  const std::string open = "click TCIRCUITO.BitBtn4\nfile ";
  const ScriptRun run = run_script(kOpen + open + house.string() + "\n" + "dump TCIRCUITO\n" +
                                   "click TCIRCUITO.BitBtn6\nfile " + first.string() + "\n" + open +
                                   first.string() + "\n" + "click TCIRCUITO.BitBtn6\nfile " +
                                   second.string() + "\n" + "click TCIRCUITO.BitBtn7\n");
  expect_clean_end(run);
  EXPECT_TRUE(run.with_prefix("MESSAGE").empty()) << run.out;
  const auto cells = dumps_of(run, "TCIRCUITO").front().cells("StringGrid1");
  EXPECT_EQ(cells.at({11, 0}), "apparecchi");
  EXPECT_EQ(cells.at({11, 1}), "");
  EXPECT_EQ(cells.at({11, 4}), "LAVABO;BIDET;WC_CASSETTA;VASCA");
  const std::string text = whole_file(first);
  EXPECT_NE(text.find("\ncontemporaneita,residenziale\n"), std::string::npos) << text;
  EXPECT_NE(text.find("descrizione,apparecchi\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n12,1,,,10,,,0,,cucina e lavanderia,LAVELLO;LAVATRICE\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(whole_file(second), text);
}

// "valvola..." and F4 on the column open the valve table's list on the cell's valve; OK
// writes the code chosen, "nessuna valvola" clears the cell, "annulla" leaves it; each
// pick is one step undone whole.
TEST(CircuitSheetValves, TheListWritesTheCodeChosenAsOneStep) {
  const std::string valves = "TVALVOLE.StringGrid1";
  const ScriptRun run = run_script(
      kOpen + "click TCIRCUITO.BitBtn4\nfile " VELNARO_SOURCE_DIR "/docs/circuito_valvole.csv\n" +
      "select " + kGrid + " 10 2 10 2\nclick TCIRCUITO.BitBtn13\ndump TVALVOLE\n" + "select " +
      valves + " " + std::to_string(valve_row("BIL_DN15")) + "\nclick TVALVOLE.BitBtn1\n" +
      "dump TCIRCUITO\n" + "select " + kGrid + " 10 3 10 3\nkey " + kGrid + " F4\n" + "select " +
      valves + " 1\nclick TVALVOLE.BitBtn1\n" + "dump TCIRCUITO\n" + "key " + kGrid +
      " F4\nselect " + valves + " " + std::to_string(valve_row("BIL_DN15")) +
      "\nclick TVALVOLE.BitBtn2\n" + "key " + kGrid + " ctrl+z\ndump TCIRCUITO\nkey " + kGrid +
      " ctrl+z\ndump TCIRCUITO\n" + "click TCIRCUITO.BitBtn7\n");
  expect_clean_end(run);
  EXPECT_TRUE(run.with_prefix("MESSAGE").empty()) << run.out;
  const WindowDump list = dumps_of(run, "TVALVOLE").front();
  const auto listed = list.cells("StringGrid1");
  EXPECT_EQ(listed.at({1, 1}), "nessuna valvola");
  EXPECT_EQ(listed.at({0, valve_row("BIL_DN15")}), "BIL_DN15");
  EXPECT_EQ(list.value("StringGrid1 cursor"), "0 " + std::to_string(valve_row("VK8_DN15")));

  const std::vector<WindowDump> d = dumps_of(run, "TCIRCUITO");
  ASSERT_EQ(d.size(), 4u);
  const auto cell = [&](std::size_t dump, int row) {
    return d[dump].cells("StringGrid1").at({10, row});
  };
  EXPECT_EQ(cell(0, 2), "BIL_DN15");
  EXPECT_EQ(cell(0, 3), "VK8_DN15");
  EXPECT_EQ(cell(1, 3), "");  // none chosen
  // "annulla" wrote nothing: the first undo takes back the clearing, the next the pick.
  EXPECT_EQ(cell(2, 3), "VK8_DN15");
  EXPECT_EQ(cell(2, 2), "BIL_DN15");
  EXPECT_EQ(cell(3, 2), "VK8_DN15");
}

// "apparecchi..." and F4 on the column open the fixtures table's list on the counts the
// terminal's cell names; OK writes the counts chosen as one step; a section that feeds
// others is refused with a message and no list.
TEST(CircuitSheetFixtures, TheListWritesTheCountsChosenOnTerminalsOnly) {
  const std::string count = "set TSANITARI.StringGrid1 0 ";
  const auto row_of = [](const std::string& code) {
    const FixturesRead read = read_fixture_table(VELNARO_DATA_DIR "/sanitari.csv");
    for (std::size_t i = 0; i < read.fixtures.size(); ++i)
      if (read.fixtures[i].code == code) return std::to_string(i + 1);
    ADD_FAILURE() << code;
    return std::string("1");
  };
  const ScriptRun run = run_script(
      kOpen + "click TCIRCUITO.BitBtn4\nfile " VELNARO_SOURCE_DIR "/docs/circuito_sanitario.csv\n" +
      "select " + kGrid + " 11 4 11 4\nclick TCIRCUITO.BitBtn14\ndump TSANITARI\n" + count +
      row_of("LAVABO") + " 2\n" + count + row_of("VASCA") + " 0\n" + count + row_of("DOCCIA") +
      " 1\nclick TSANITARI.BitBtn1\ndump TCIRCUITO\n" + "select " + kGrid + " 11 5 11 5\nkey " +
      kGrid + " F4\n" + count + row_of("DOCCIA") + " 3\nclick TSANITARI.BitBtn2\n" + "select " +
      kGrid + " 11 1 11 1\nkey " + kGrid + " F4\n" + "key " + kGrid +
      " ctrl+z\ndump TCIRCUITO\nclick TCIRCUITO.BitBtn7\n");
  expect_clean_end(run);
  const std::vector<std::string> messages = run.with_prefix("MESSAGE");
  ASSERT_EQ(messages.size(), 1u) << run.out;
  EXPECT_NE(messages[0].find("il tratto 1 alimenta altri tratti"), std::string::npos)
      << messages[0];
  const std::vector<WindowDump> lists = dumps_of(run, "TSANITARI");
  ASSERT_EQ(lists.size(), 1u);  // the refused section opened no list
  const auto listed = lists[0].cells("StringGrid1");
  EXPECT_EQ(listed.at({3, 0}), "VR l/s");
  EXPECT_EQ(listed.at({1, std::stoi(row_of("LAVABO"))}), "LAVABO");
  EXPECT_EQ(listed.at({3, std::stoi(row_of("LAVABO"))}), "0.07");
  EXPECT_EQ(listed.at({0, std::stoi(row_of("VASCA"))}), "1");
  EXPECT_EQ(listed.at({0, std::stoi(row_of("DOCCIA"))}), "");

  const std::vector<WindowDump> d = dumps_of(run, "TCIRCUITO");
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].cells("StringGrid1").at({11, 4}), "LAVABO*2;BIDET*1;WC_CASSETTA*1;DOCCIA*1");
  EXPECT_EQ(d[0].cells("StringGrid1").at({11, 5}), "LAVABO;BIDET;WC_CASSETTA;DOCCIA");
  // "annulla" wrote nothing: one undo takes the whole pick back.
  EXPECT_EQ(d[1].cells("StringGrid1").at({11, 4}), "LAVABO;BIDET;WC_CASSETTA;VASCA");
}

// The simultaneity is a drop-down list of water circuits: a file without it shows the
// default and is saved without it; a choice, by the script or the arrow keys, is saved
// and undone like the other settings; air hides it.
TEST(CircuitSheetFixtures, TheSimultaneityListIsSavedOnlyOnceChosenAndIsUndone) {
  TempDir dir;
  const fs::path plain = dir.path() / "senza.csv", chosen = dir.path() / "scelta.csv",
                 undone = dir.path() / "annullata.csv";
  const std::string box = "TCIRCUITO.ComboBox1";
  const std::string save = "click TCIRCUITO.BitBtn6\nfile ";
  const ScriptRun run = run_script(
      kOpen + "dump TCIRCUITO\n" + save + plain.string() + "\n" + "select " + box + " 4\n" +
      "key " + box + " down\ndump TCIRCUITO\n" + save + chosen.string() + "\n" + "key " + kGrid +
      " ctrl+z\ndump TCIRCUITO\n" + save + undone.string() + "\n" +
      "select TCIRCUITO.RadioGroup1 1\ndump TCIRCUITO\nclick TCIRCUITO.BitBtn7\nanswer no\n");
  expect_clean_end(run);
  EXPECT_TRUE(run.with_prefix("MESSAGE").empty()) << run.out;
  const std::vector<WindowDump> d = dumps_of(run, "TCIRCUITO");
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[0].value("ComboBox1 index"), "0");
  EXPECT_EQ(d[0].items("ComboBox1").at(5), "casa di cura");
  EXPECT_EQ(d[0].value("ComboBox1 visible"), "1");
  EXPECT_EQ(d[1].value("ComboBox1 index"), "5");
  EXPECT_EQ(d[2].value("ComboBox1 index"), "4");  // the arrow's step undone first
  EXPECT_EQ(d[3].value("ComboBox1 visible"), "0");
  EXPECT_EQ(d[3].value("Label11 visible"), "0");
  EXPECT_EQ(whole_file(plain).find("contemporaneita"), std::string::npos) << whole_file(plain);
  EXPECT_NE(whole_file(chosen).find("\ncontemporaneita,casa_di_cura\n"), std::string::npos)
      << whole_file(chosen);
  EXPECT_NE(whole_file(undone).find("\ncontemporaneita,ospedale\n"), std::string::npos)
      << whole_file(undone);
}

}  // namespace

// An open circuit shows its rises in the "dislivello" column, last, and its pressures in
// the fields below the valve's; computed and saved with them, saved again from the
// window its file does not change.
TEST(CircuitSheetPressures, TheRiseColumnAndThePressureFieldsAreShownAndSaved) {
  TempDir dir;
  const fs::path first = dir.path() / "prima.csv", second = dir.path() / "seconda.csv";
  const std::string open = "click TCIRCUITO.BitBtn4\nfile ";
  const ScriptRun run = run_script(
      kOpen + open + VELNARO_SOURCE_DIR "/docs/circuito_pressioni.csv\n" + "dump TCIRCUITO\n" +
      "click TCIRCUITO.BitBtn11\n" + "click TCIRCUITO.BitBtn6\nfile " + first.string() + "\n" +
      open + first.string() + "\n" + "click TCIRCUITO.BitBtn6\nfile " + second.string() + "\n" +
      "click TCIRCUITO.BitBtn7\n");
  expect_clean_end(run);
  EXPECT_TRUE(run.with_prefix("MESSAGE").empty()) << run.out;
  const WindowDump d = dumps_of(run, "TCIRCUITO").front();
  const auto cells = d.cells("StringGrid1");
  EXPECT_EQ(cells.at({12, 0}), "dislivello m");
  EXPECT_EQ(cells.at({12, 1}), "6");
  EXPECT_EQ(cells.at({12, 3}), "-3");
  EXPECT_EQ(unquote(d.value("Edit21 text")), "250");
  EXPECT_EQ(unquote(d.value("Edit22 text")), "");
  const std::string text = whole_file(first);
  EXPECT_NE(text.find("pressione_disponibile,250\n"), std::string::npos) << text;
  EXPECT_NE(text.find("descrizione,dislivello\n1,0,,,0,,,100,20000,contatore e montante,6\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(whole_file(second), text);
  // Computed with them: the shower's pressure after pressione, its minimum after it.
  const std::vector<std::string> copied = run.with_prefix("CLIPBOARD ");
  ASSERT_EQ(copied.size(), 1u);
  const std::size_t shower = copied[0].find("\\t35000\\t126.8");
  ASSERT_NE(shower, std::string::npos) << copied[0];
  EXPECT_NE(copied[0].find("\\t100\\t0\\t", shower), std::string::npos) << copied[0];
}

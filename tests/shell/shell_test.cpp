// The program end to end through its script driver: start-up, the main window's
// scaling rule, the information window, the driver's own errors.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "support/script_runner.h"
#include "support/temp_dir.h"

namespace {

// A work folder holding the shipped archives, without informo.txt.
void copy_archives(const TempDir& dir) {
  for (const char* f : {"nserie6.dat", "tubi.dat", "canali.txt"})
    std::filesystem::copy_file(std::filesystem::path(VELNARO_DATA_DIR) / f, dir.path() / f);
}

}  // namespace

TEST(MainWindow, ScalingRuleByScreenWidth) {
  struct Case {
    const char* screen;
    const char* button;
    const char* font;
  } cases[] = {
      {"1024x768", "311 208 443 80", "\"MS Sans Serif\" 31px #000000"},
      {"800x600", "230 154 328 59", "\"MS Sans Serif\" 23px #000000"},
      {"700x500", "192 128 273 49", "\"MS Sans Serif\" 19px #000000"},
      {"640x480", "192 128 273 49", "\"MS Sans Serif\" 19px #000000"},
  };
  for (const auto& c : cases) {
    ScriptOptions o;
    o.screen = c.screen;
    ScriptRun run = run_script("dump TForm1\n", o);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.value("TForm1.BitBtn1 geometry"), c.button) << c.screen;
    EXPECT_EQ(run.value("TForm1.BitBtn1 font"), c.font) << c.screen;
    std::string w = std::string(c.screen).substr(0, std::string(c.screen).find('x'));
    std::string h = std::string(c.screen).substr(std::string(c.screen).find('x') + 1);
    EXPECT_EQ(run.value("TForm1 geometry"), "0 0 " + w + " " + h);
  }
}

TEST(MainWindow, CaptionButtonsAndEndingTheProgram) {
  ScriptRun run = run_script("dump TForm1\nclick TForm1.BitBtn3\ndump TForm1\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(unquote(run.value("TForm1 caption")).rfind("VELNARO", 0), 0u);
  EXPECT_EQ(run.value("TForm1.BitBtn1 text"), "\"TUBAZIONI ACQUA\"");
  EXPECT_EQ(run.value("TForm1.BitBtn2 text"), "\"CANALI ARIA\"");
  EXPECT_EQ(run.value("TForm1.BitBtn3 text"), "\"&FINE\"");
  EXPECT_EQ(run.with_prefix("TForm1 caption").size(), 1u) << "the program ended on &FINE";

  ScriptRun closed = run_script("close TForm1\ndump TForm1\n");
  EXPECT_EQ(closed.status, 0);
  EXPECT_TRUE(closed.with_prefix("TForm1 caption").empty());
}

TEST(InformationWindow, ShowsInformoAndReturnsToTheMainWindow) {
  ScriptRun run = run_script(
      "click TForm1.SpeedButton1\ndump TAboutBox\nclick TAboutBox.OKButton\ndump TForm1\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.value("TAboutBox caption"), "\"Informazioni\"");
  EXPECT_EQ(run.value("TAboutBox geometry"), "0 0 1024 768");
  EXPECT_EQ(run.value("TAboutBox.Memo1 line 0"), "\"VELNARO - calcolo delle perdite di carico\"");
  EXPECT_EQ(run.value("TAboutBox.ProductName text"), "\"PROGRAMMA VELNARO\"");
  // Back in the main window: still full screen with its caption.
  EXPECT_EQ(run.with_prefix("TForm1 geometry 0 0 1024 768").size(), 1u);
}

TEST(InformationWindow, MissingInformoIsReportedAndKeepsTheMemo) {
  TempDir dir;
  copy_archives(dir);
  ScriptOptions o;
  o.work_dir = dir.path();
  ScriptRun run = run_script("click TForm1.SpeedButton1\ndump TAboutBox\n", o);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(run.with_prefix("ERROR: Impossibile aprire il file").empty()) << run.out;
  EXPECT_EQ(run.value("TAboutBox.Memo1 line 0"), "\"Memo1\"");
  EXPECT_EQ(run.value("TAboutBox visible"), "1");
}

TEST(Start, AMissingArchiveEndsTheStartNamingTheFile) {
  TempDir dir;
  copy_archives(dir);
  std::filesystem::remove(dir.path() / "tubi.dat");
  ScriptOptions o;
  o.work_dir = dir.path();
  ScriptRun run = run_script("dump TForm1\n", o);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("tubi.dat"), std::string::npos) << run.err;
  EXPECT_TRUE(run.with_prefix("TForm1").empty());
}

TEST(ScriptDriver, MalformedLinesStopTheRunWithStatus2) {
  struct Case {
    const char* script;
    const char* expected;
  } cases[] = {
      {"# comment\n\npress TForm1.BitBtn1\n", "script line 3"},
      {"click TForm9.BitBtn1\n", "unknown window"},
      {"click TForm1.BitBtn9\n", "unknown control"},
      {"set TForm1.BitBtn1 abc\n", "not an edit field"},
      {"click TAboutBox.OKButton\n", "not the active window"},
  };
  for (const auto& c : cases) {
    ScriptRun run = run_script(c.script);
    EXPECT_EQ(run.status, 2) << c.script;
    EXPECT_NE(run.err.find(c.expected), std::string::npos) << run.err;
  }
}

// A snapshot is written as every output of the program is: never over one of its
// inputs, never waiting for a FIFO that no one reads, a file replaced only whole.
TEST(ScriptDriver, SnapshotIsWrittenAsEveryOutputIs) {
  TempDir dir;
  copy_archives(dir);
  std::filesystem::copy_file(std::filesystem::path(VELNARO_DATA_DIR) / "pezzi.csv",
                             dir.path() / "pezzi.csv");
  ASSERT_EQ(::mkfifo((dir.path() / "tubo").c_str(), 0600), 0);
  ScriptOptions options;
  options.work_dir = dir.path();
  options.timeout_seconds = 60;
  struct Case {
    const char* name;
    const char* message;
  } cases[] = {
      {"pezzi.csv",
       "script line 1: pezzi.csv: e il file letto come tabella dei pezzi speciali (pezzi.csv): "
       "nulla e stato scritto\n"},
      {"./tubi.dat", "script line 1: ./tubi.dat: e il file letto come archivio (tubi.dat)"},
      {"tubo", "script line 1: cannot write 'tubo': nessun processo legge dalla FIFO\n"},
  };
  std::ifstream in(dir.path() / "pezzi.csv", std::ios::binary);
  const std::string before((std::istreambuf_iterator<char>(in)), {});
  for (const Case& c : cases) {
    const ScriptRun run = run_script(std::string("snapshot TForm1 ") + c.name + "\n", options);
    EXPECT_EQ(run.status, 2) << c.name;
    EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
  }
  std::ifstream after(dir.path() / "pezzi.csv", std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), {}), before);
  std::ofstream(dir.path() / "foto.png") << "vecchia";
  const ScriptRun run = run_script("snapshot TForm1 foto.png\n", options);
  ASSERT_EQ(run.status, 0) << run.err;
  std::ifstream png(dir.path() / "foto.png", std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(png)), {}).substr(0, 4), "\x89PNG");
}

TEST(ScriptDriver, SetTakesUtf8TextAsTheDumpWritesIt) {
  // e-grave, the euro sign and u-umlaut are Windows-1252 characters; the square root is
  // not, and becomes '?' as in every text of the program.
  ScriptRun run = run_script(
      "click TForm1.BitBtn1\nset TTITH2O.Edit1 caff\xC3\xA8 \xE2\x82\xAC \xC3\xBC \xE2\x88\x9A\n"
      "dump TTITH2O\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.value("TTITH2O.Edit1 text"), "\"caff\xC3\xA8 \xE2\x82\xAC \xC3\xBC ?\"");
}

// The windows are designed for 640x480 and up; a screen is two numbers and nothing else.
TEST(ScriptDriver, ScreensOutside640x480To8192x8192OrNotTwoNumbersAreRefused) {
  for (const char* screen :
       {"10000x10000", "8193x600", "800x8193", "639x480", "640x479", "320x200", "1024x768junk",
        "1024x768 ", " 1024x768", "+1024x768", "1024x", "x768", "1024X768", "1024.0x768"}) {
    ScriptOptions o;
    o.screen = screen;
    ScriptRun run = run_script("dump TForm1\n", o);
    EXPECT_EQ(run.status, 2) << screen;
    EXPECT_EQ(run.err.rfind("VELNARO: --screen vuole LARGHEZZAxALTEZZA, da 640x480 a 8192x8192 "
                            "(non \"" +
                                std::string(screen) + "\")\n\nuso: velnaro ",
                            0),
              0u)
        << run.err;
  }
  for (const char* screen : {"640x480", "8192x480", "640x8192"}) {
    ScriptOptions o;
    o.screen = screen;
    ScriptRun run = run_script("dump TForm1\n", o);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.value("TForm1 geometry"),
              "0 0 " + std::string(screen).replace(std::string(screen).find('x'), 1, " "));
  }
}

// Archive texts are the user's data: a pipe name holding a line feed, a NUL or an
// escape byte is written escaped, and cannot make a dump line of its own.
TEST(ScriptDriver, DumpStringsEscapeControlCharacters) {
  TempDir dir;
  copy_archives(dir);
  {
    std::fstream tubi(dir.path() / "tubi.dat", std::ios::in | std::ios::out | std::ios::binary);
    const std::string name(
        "\x0E"
        "A\nTform7 x\0\t\x1B\x7F",
        15);
    tubi.seekp(40);  // pipe 1
    tubi.write(name.data(), static_cast<std::streamsize>(name.size()));
  }
  ScriptOptions o;
  o.work_dir = dir.path();
  ScriptRun run = run_script("click TForm1.BitBtn1\ndump TTITH2O\n", o);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string item = run.value("TTITH2O.ListBox1 item 0");
  const std::string escaped = "diam=A\\nTform7 x\\x00\\t\\x1b\\x7f\"";
  ASSERT_GE(item.size(), escaped.size());
  EXPECT_EQ(item.substr(item.size() - escaped.size()), escaped);
  EXPECT_EQ(unquote(item).substr(unquote(item).find("diam=")),
            std::string("diam=A\nTform7 x\0\t\x1B\x7F", 19));
  EXPECT_TRUE(run.with_prefix("Tform7").empty()) << run.out;
}

// The command line as a person types it: help and version on standard output, a
// mistake said on standard error with the usage after it.
TEST(CommandLine, HelpVersionAndMistakesEndWithTheirStatus) {
  const ScriptRun help = run_program({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.out.rfind("uso: velnaro ", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("\n  --circuit FILE "), std::string::npos) << help.out;
  EXPECT_EQ(run_program({"-h"}).out, help.out);

  const ScriptRun version = run_program({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "VELNARO " VELNARO_VERSION "\n");
  EXPECT_EQ(version.err, "");

  for (const auto& [args, message] :
       {std::pair<std::vector<std::string>, std::string>{{"--nonesiste"},
                                                         "opzione sconosciuta \"--nonesiste\""},
        {{"circuito_esempio.csv"}, "argomento inatteso \"circuito_esempio.csv\""},
        {{"--circuit", "circuito_esempio.csv", "--csv"},
         "l'opzione --csv vuole un valore: --csv USCITA"},
        {{"--script"}, "l'opzione --script vuole un valore: --script FILE"}}) {
    const ScriptRun r = run_program(args, "QT_QPA_PLATFORM=offscreen");
    EXPECT_EQ(r.status, 2) << message;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "VELNARO: " + message + "\n\n" + help.out);
  }
}

// The windows on a machine without a graphical desktop: a line that says so and what
// works without one, status 1, never an abort.
TEST(CommandLine, WithoutADisplayTheWindowsSaySoAndEndWithStatus1) {
  const ScriptRun none = run_program({}, "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM");
  EXPECT_EQ(none.status, 1) << none.err;
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err,
            "VELNARO: le finestre richiedono un desktop grafico (DISPLAY e WAYLAND_DISPLAY non "
            "impostati); velnaro --circuit FILE calcola un circuito anche senza\n");
  // A display named that does not answer.
  const ScriptRun dead =
      run_program({}, "env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:97531");
  EXPECT_EQ(dead.status, 1) << dead.err;
  EXPECT_NE(dead.err.find("VELNARO: impossibile aprire le finestre: nessun desktop grafico "
                          "raggiungibile; velnaro --circuit FILE calcola un circuito anche "
                          "senza\n"),
            std::string::npos)
      << dead.err;
}

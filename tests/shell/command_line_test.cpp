// The command line read into a value: what each argument list asks for, what is
// refused and why, the usage text and when the windows cannot be opened.
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

CommandLine accepted(const std::string& args) {
  const auto parsed = parse_command_line(words(args));
  if (const auto* e = std::get_if<CommandLineError>(&parsed))
    ADD_FAILURE() << args << ": " << e->message;
  return std::holds_alternative<CommandLine>(parsed) ? std::get<CommandLine>(parsed)
                                                     : CommandLine{};
}

std::string refused(const std::vector<std::string>& args) {
  const auto parsed = parse_command_line(args);
  return std::holds_alternative<CommandLineError>(parsed)
             ? std::get<CommandLineError>(parsed).message
             : "<accepted>";
}

TEST(CommandLine, ReadsEachWayOfRunningWithItsOptions) {
  using Run = CommandLine::Run;
  EXPECT_EQ(accepted("").run, Run::windows);

  const CommandLine print = accepted("--print-dir /tmp/stampe");
  EXPECT_EQ(print.run, Run::windows);
  EXPECT_EQ(print.print_dir, "/tmp/stampe");
  EXPECT_FALSE(print.script);

  const CommandLine script =
      accepted("--screen 800x600 --script azioni.txt --system-printer --print-dir=out");
  EXPECT_EQ(script.run, Run::windows);
  EXPECT_EQ(script.script, "azioni.txt");
  EXPECT_EQ(script.screen_width, 800);
  EXPECT_EQ(script.screen_height, 600);
  EXPECT_TRUE(script.system_printer);
  EXPECT_EQ(script.print_dir, "out");
  EXPECT_TRUE(accepted("--script a --real-screen").real_screen);

  const CommandLine circuit = accepted("--csv out.csv --circuit c.csv");
  EXPECT_EQ(circuit.run, Run::circuit);
  EXPECT_EQ(circuit.circuit, "c.csv");
  EXPECT_EQ(circuit.csv, "out.csv");
  EXPECT_FALSE(accepted("--circuit c.csv").csv);
  EXPECT_EQ(accepted("--quantita=q.csv --circuit c.csv").quantities, "q.csv");
  EXPECT_EQ(refused({"--quantita", "q.csv"}), "--quantita si usa solo con --circuit");

  // A value is the next argument as it stands, whatever it looks like.
  EXPECT_EQ(parse_command_line({"--script", "-strano nome"}).index(), 0u);
  EXPECT_EQ(accepted("--script --help").script, "--help");
}

TEST(CommandLine, HelpAndVersionEndTheReadingWhereTheyStand) {
  using Run = CommandLine::Run;
  for (const char* args : {"--help", "-h", "--circuit c.csv --help", "--version --nonesiste",
                           "--script a -h --script b"}) {
    const CommandLine line = accepted(args);
    EXPECT_NE(line.run, Run::windows) << args;
    EXPECT_NE(line.run, Run::circuit) << args;
  }
  EXPECT_EQ(accepted("--version").run, Run::version);
  EXPECT_EQ(accepted("--help --version").run, Run::help);
  // What comes before is read as usual.
  EXPECT_EQ(refused({"--nonesiste", "--help"}), "opzione sconosciuta \"--nonesiste\"");
}

TEST(CommandLine, RefusesWhatItCannotReadSayingWhat) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--nonesiste"}, "opzione sconosciuta \"--nonesiste\""},
      {{"--script=a", "-x"}, "opzione sconosciuta \"-x\""},
      {{"--nonesiste=3"}, "opzione sconosciuta \"--nonesiste\""},
      {{"circuito.csv"}, "argomento inatteso \"circuito.csv\""},
      {{"--circuit", "a.csv", "b.csv"}, "argomento inatteso \"b.csv\""},
      {{"-"}, "argomento inatteso \"-\""},
      {{""}, "argomento inatteso \"\""},
      {{"--script"}, "l'opzione --script vuole un valore: --script FILE"},
      {{"--script="}, "l'opzione --script vuole un valore: --script FILE"},
      {{"--circuit", ""}, "l'opzione --circuit vuole un valore: --circuit FILE"},
      {{"--circuit", "a", "--csv"}, "l'opzione --csv vuole un valore: --csv USCITA"},
      {{"--print-dir"}, "l'opzione --print-dir vuole un valore: --print-dir CARTELLA"},
      {{"--script", "a", "--script", "b"}, "l'opzione --script compare due volte"},
      {{"--script", "a", "--real-screen", "--real-screen"},
       "l'opzione --real-screen compare due volte"},
      {{"--script", "a", "--real-screen=1"}, "l'opzione --real-screen non vuole un valore"},
      {{"--screen", "800x600"}, "--screen si usa solo con --script"},
      {{"--real-screen"}, "--real-screen si usa solo con --script"},
      {{"--system-printer"}, "--system-printer si usa solo con --script"},
      {{"--csv", "t.csv"}, "--csv si usa solo con --circuit"},
      {{"--script", "a", "--csv", "t.csv"}, "--csv si usa solo con --circuit"},
      {{"--circuit", "c", "--script", "a"}, "--script non si usa con --circuit"},
      {{"--circuit", "c", "--print-dir", "p"}, "--print-dir non si usa con --circuit"},
      {{"--script", "a", "--real-screen", "--screen", "800x600"},
       "--real-screen non si usa con --screen"},
  };
  for (const auto& c : cases) {
    std::string args;
    for (const auto& a : c.args) args += "[" + a + "]";
    EXPECT_EQ(refused(c.args), c.message) << args;
  }
}

// The windows are designed for 640x480 and up; a screen is two numbers and nothing else.
TEST(CommandLine, ScreensAreTwoWholeNumbersFrom640x480To8192x8192) {
  for (const char* screen :
       {"10000x10000", "8193x600", "800x8193", "639x480", "640x479", "320x200", "1024x768junk",
        "1024x768 ", " 1024x768", "+1024x768", "1024x", "x768", "1024X768", "1024.0x768"}) {
    EXPECT_EQ(refused({"--script", "a", "--screen", screen}),
              "--screen vuole LARGHEZZAxALTEZZA, da 640x480 a 8192x8192 (non \"" +
                  std::string(screen) + "\")");
  }
  for (const auto& [screen, w, h] :
       {std::tuple{"640x480", 640, 480}, {"8192x480", 8192, 480}, {"640x8192", 640, 8192}}) {
    const CommandLine line = accepted(std::string("--script a --screen ") + screen);
    EXPECT_EQ(line.screen_width, w);
    EXPECT_EQ(line.screen_height, h);
  }
}

TEST(CommandLine, UsageNamesEveryOptionAndVersionNamesTheProgram) {
  const std::string usage = usage_text();
  for (const char* option :
       {"--script FILE", "--screen LxA", "--real-screen", "--print-dir CARTELLA",
        "--system-printer", "--circuit FILE", "--csv USCITA", "--pdf USCITA", "--quantita USCITA",
        "-h, --help", "--version"})
    EXPECT_NE(usage.find(std::string("\n  ") + option + " "), std::string::npos) << option;
  EXPECT_EQ(usage.rfind("uso: velnaro ", 0), 0u);
  std::istringstream lines(usage);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 79u) << line;                      // a terminal's 80 columns
    for (unsigned char c : line) EXPECT_LT(c, 0x80) << line;  // plain ASCII, as every text
  }
  EXPECT_EQ(version_text(), "VELNARO " VELNARO_VERSION "\n");
}

// The README shows the usage as --help prints it, indented as a block of code.
TEST(CommandLine, TheReadmeShowsTheUsageAsPrinted) {
  std::ifstream in(std::string(VELNARO_SOURCE_DIR) + "/README.md");
  std::stringstream readme;
  readme << in.rdbuf();
  std::istringstream usage(usage_text());
  std::string block;
  for (std::string line; std::getline(usage, line);)
    block += (line.empty() ? "" : "    ") + line + "\n";
  EXPECT_NE(readme.str().find(block), std::string::npos) << block;
}

TEST(CommandLine, TheWindowsNeedADisplayAScriptOrACircuitDoesNot) {
  const CommandLine windows = accepted("");
  const CommandLine script = accepted("--script a");
  const CommandLine real = accepted("--script a --real-screen");
  const CommandLine circuit = accepted("--circuit c");
  EXPECT_TRUE(display_problem(windows, nullptr, nullptr, nullptr));
  EXPECT_TRUE(display_problem(windows, "", "", ""));
  EXPECT_FALSE(display_problem(windows, ":0", nullptr, nullptr));
  EXPECT_FALSE(display_problem(windows, nullptr, "wayland-0", nullptr));
  EXPECT_FALSE(display_problem(windows, nullptr, nullptr, "vnc"));
  EXPECT_FALSE(display_problem(script, nullptr, nullptr, nullptr));
  EXPECT_FALSE(display_problem(circuit, nullptr, nullptr, nullptr));
  EXPECT_FALSE(display_problem(real, ":0", nullptr, nullptr));
  EXPECT_TRUE(display_problem(real, nullptr, "wayland-0", "xcb"));
  const std::string message = *display_problem(windows, nullptr, nullptr, nullptr);
  EXPECT_EQ(message.find('\n'), std::string::npos);
  EXPECT_NE(message.find("desktop grafico"), std::string::npos);
  EXPECT_NE(message.find("velnaro --circuit"), std::string::npos);
}

}  // namespace

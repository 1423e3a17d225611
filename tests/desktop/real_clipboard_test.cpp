// The circuit window and the desktop's clipboard on a real X server, with a clipboard
// tool standing for the spreadsheet: the grid's copy is read by the tool, and what the
// tool puts on the clipboard is pasted into the grid with Ctrl+V.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <thread>

#include "../circuit/typed_settings.h"
#include "support/example_folder.h"
#include "support/temp_dir.h"
#include "support/x_desktop.h"
#include "window_dump.h"

namespace {

namespace fs = std::filesystem;

// The example's sections as a spreadsheet copies them: tabs between cells, a line end
// after each row, optionally with the heading and decimal commas.
std::string spreadsheet_copy(const std::string& example, bool heading, bool decimal_comma) {
  std::istringstream in(example);
  std::string out;
  bool table = false;
  for (std::string line; std::getline(in, line);) {
    const bool head = line.rfind("tratto,", 0) == 0;
    table = table || head;
    if (!table || (head && !heading)) continue;
    for (char& c : line) {
      if (c == ',') c = '\t';
      if (decimal_comma && c == '.') c = ',';
    }
    out += line + "\n";
  }
  return out;
}

// What a command prints on the display, or nothing when it fails.
std::string output_of(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return out;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
  return pclose(p) == 0 ? out : std::string();
}

TEST(RealClipboard, TheGridsCopyIsReadByAnotherProgramAndItsTextIsPastedIntoTheGrid) {
  XDesktop desktop({1024, 768, true, 0, 0});
  ASSERT_TRUE(desktop.ready()) << desktop.error();
  const std::string on_display = "DISPLAY=" + desktop.display() + " timeout 10 ";
  TempDir dir;
  // The window opens on the example given by heat output, which has no valve column.
  const HeatExampleFolder folder;
  const std::string example = whole_file(heat_example_file());
  const fs::path saved = dir.path() / "dal_foglio.csv";
  std::future<ScriptRun> played = std::async(std::launch::async, [&] {
    return desktop.run(
        "click TForm1.BitBtn4\n"
        "key TCIRCUITO.StringGrid1 ctrl+a ctrl+c\n"
        "wait key\n"
        "click TCIRCUITO.BitBtn3\n" +
            typed_settings(example) +
            "select TCIRCUITO.StringGrid1 0 1 0 1\n"
            "key TCIRCUITO.StringGrid1 ctrl+v\n"
            "dump TCIRCUITO\n"
            "click TCIRCUITO.BitBtn6\n"
            "file " +
            saved.string() + "\nclick TCIRCUITO.BitBtn7\n",
        folder.path());
  });
  // The grid's copy, read as a spreadsheet reads the clipboard, with the valve, fixtures
  // and rise columns the example leaves empty last.
  std::string copied;
  for (const char c : spreadsheet_copy(example, false, false))
    copied += c == '\n' ? "\t\t\t\n" : std::string(1, c);
  std::string read;
  for (int i = 0; i < 100 && read != copied; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    read = output_of(on_display + "xclip -o -selection clipboard 2>/dev/null");
  }
  EXPECT_EQ(read, copied);
  // The spreadsheet's own copy, with its heading and decimal commas, then a key that
  // lets the script go on to paste it.
  const fs::path sheet = dir.write("foglio.txt", spreadsheet_copy(example, true, true));
  ASSERT_EQ(std::system(("DISPLAY=" + desktop.display() + " xclip -selection clipboard -i '" +
                         sheet.string() + "' >/dev/null 2>&1")
                            .c_str()),
            0);
  while (played.wait_for(std::chrono::milliseconds(300)) != std::future_status::ready)
    ASSERT_EQ(std::system((on_display + "xdotool key shift >/dev/null 2>&1").c_str()), 0);
  const ScriptRun run = played.get();
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  EXPECT_TRUE(run.with_prefix("MESSAGE").empty()) << run.out;
  EXPECT_EQ(whole_file(saved), example);
}

}  // namespace

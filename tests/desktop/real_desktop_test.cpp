// The program on a real X server, with and without a window manager: every
// full-screen window lies with its frame inside the screen's work area and lays
// itself out in the client area it really gets; a modal window opens above the
// window that opened it, with the focus; the title bar shows the caption exactly; a
// key pressed on the display reaches the list that has the focus.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <string>
#include <vector>

#include "support/x_desktop.h"
#include "window_dump.h"

namespace {

struct DesktopCase {
  const char* name;
  DesktopSetup setup;
};
void PrintTo(const DesktopCase& c, std::ostream* os) {
  *os << c.name;
}

// Every full-screen window, each dumped while it is shown; the chart twice, since
// the frame lay differently on its first and its next showing.
const char* const kEveryWindow =
    "dump TForm1\n"
    "click TForm1.BitBtn1\n"
    "dump TTITH2O\n"
    "click TTITH2O.BitBtn1\n"
    "dump Tform7\n"
    "click Tform7.BitBtn4\n"
    "select TTITH2O.ListBox1 120\n"
    "click TTITH2O.SpeedButton1\n"
    "dump Tform7\n"
    "click Tform7.BitBtn4\n"
    "click TTITH2O.SpeedButton2\n"
    "dump TForm8\n"
    "click TForm8.Button1\n"
    "click TTITH2O.SpeedButton2\n"
    "dump TForm8\n"
    "click TForm8.Button1\n"
    "click TTITH2O.BitBtn2\n"
    "click TForm1.SpeedButton1\n"
    "dump TAboutBox\n"
    "click TAboutBox.OKButton\n"
    "click TForm1.BitBtn2\n"
    "dump TTITUNO\n"
    "click TTITUNO.BitBtn2\n"
    "click TForm1.BitBtn4\n"
    "dump TCIRCUITO\n";

class RealDesktop : public ::testing::TestWithParam<DesktopCase> {};

TEST_P(RealDesktop, FullScreenWindowsLieInTheWorkAreaAndFillTheirClientArea) {
  const DesktopSetup& setup = GetParam().setup;
  XDesktop desktop(setup);
  ASSERT_TRUE(desktop.ready()) << desktop.error();
  const ScriptRun run = desktop.run(kEveryWindow);
  ASSERT_EQ(run.status, 0) << run.err << run.out;

  const Rect area{setup.panel_left, 0, setup.width - setup.panel_left,
                  setup.height - setup.panel_bottom};
  int windows = 0;
  for (const char* window :
       {"TForm1", "TTITH2O", "Tform7", "TForm8", "TAboutBox", "TTITUNO", "TCIRCUITO"}) {
    for (const WindowDump& d : dumps_of(run, window)) {
      ++windows;
      SCOPED_TRACE(window);
      EXPECT_EQ(d.value("screen area"), std::to_string(area.left) + " 0 " +
                                            std::to_string(area.width) + " " +
                                            std::to_string(area.height));
      // The frame fills the work area: the title bar and the bottom edge on the screen.
      const Rect frame = d.rect("screen frame");
      EXPECT_EQ(frame.left, area.left);
      EXPECT_EQ(frame.top, area.top);
      EXPECT_EQ(frame.width, area.width);
      EXPECT_EQ(frame.height, area.height);
      // The layout is made for the client area the window really has.
      const Rect client = d.rect("screen client");
      EXPECT_TRUE(frame.holds(client));
      EXPECT_EQ(d.value("screen clientsize"),
                std::to_string(client.width) + " " + std::to_string(client.height));
      if (setup.window_manager) {
        EXPECT_GT(client.top, frame.top) << "a title bar above the client";
      }
      const Rect inside{0, 0, client.width, client.height};
      for (const std::string& c : d.controls()) {
        if (d.value(c + " visible") != "1") continue;
        // Controls on the information window's panel are placed on the panel.
        if (std::string(window) == "TAboutBox" && c != "Panel1" && c != "OKButton") continue;
        EXPECT_TRUE(inside.holds(d.rect(c + " geometry"))) << c << " " << d.value(c + " geometry");
      }
      // The caption exactly as the program set it, nothing appended.
      EXPECT_EQ(d.value("screen title"), d.value("caption"));
      EXPECT_EQ(d.value("screen above"), "0");
      EXPECT_EQ(d.value("screen focus"), "1");
    }
  }
  EXPECT_EQ(windows, 9);
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, RealDesktop,
    ::testing::Values(DesktopCase{"wm_1024x768_panels", {1024, 768, true, 40, 10}},
                      DesktopCase{"wm_800x600", {800, 600, true, 0, 0}},
                      DesktopCase{"wm_640x480_panel", {640, 480, true, 24, 0}},
                      DesktopCase{"bare_800x600", {800, 600, false, 0, 0}}),
    [](const ::testing::TestParamInfo<DesktopCase>& info) { return info.param.name; });

// A chart or report opened from the duct window after one was opened from the
// water window: it shows above the duct window with the focus, and when it closes
// the duct window has the focus again.
class ModalWindows : public ::testing::TestWithParam<bool> {};

TEST_P(ModalWindows, OpenAboveTheWindowThatOpenedThem) {
  XDesktop desktop({800, 600, GetParam(), 0, 0});
  ASSERT_TRUE(desktop.ready()) << desktop.error();
  const ScriptRun run = desktop.run(
      "click TForm1.BitBtn1\n"
      "click TTITH2O.SpeedButton1\nclick Tform7.BitBtn4\n"
      "click TTITH2O.SpeedButton2\nclick TForm8.Button1\n"
      "click TTITH2O.BitBtn2\n"
      "click TForm1.BitBtn2\n"
      "click TTITUNO.SpeedButton1\ndump Tform7\nclick Tform7.BitBtn4\n"
      "click TTITUNO.SpeedButton2\ndump TForm8\nclick TForm8.Button1\n"
      "dump TTITUNO\n");
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* window : {"Tform7", "TForm8", "TTITUNO"}) {
    const std::vector<WindowDump> dumps = dumps_of(run, window);
    ASSERT_EQ(dumps.size(), 1u) << window;
    EXPECT_EQ(dumps[0].value("screen above"), "0") << window;
    EXPECT_EQ(dumps[0].value("screen focus"), "1") << window;
  }
}

INSTANTIATE_TEST_SUITE_P(Desktops, ModalWindows, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "with_window_manager" : "bare_server";
                         });

// A key pressed on the display, as a person's keyboard presses it (xdotool), in the
// water window's pipe list: the list highlights the last pipe, and "verifica" then
// verifies that pipe, not the one clicked before. The script clicks pipe 6 (after a
// key that gives the list the focus) and waits for the key; the test presses End on
// the display until the script is done (End again changes nothing).
TEST(RealKeys, AKeyPressedInThePipeListChoosesThePipe) {
  XDesktop desktop({1024, 768, true, 0, 0});
  ASSERT_TRUE(desktop.ready()) << desktop.error();
  const std::string display = desktop.display();
  const auto xdotool = [&](const std::string& args) {
    return std::system(
        ("DISPLAY=" + display + " timeout 20 xdotool " + args + " >/dev/null 2>&1").c_str());
  };
  std::future<ScriptRun> played = std::async(std::launch::async, [&] {
    return desktop.run(
        "click TForm1.BitBtn1\n"
        "key TTITH2O.ListBox1 Down\n"
        "select TTITH2O.ListBox1 5\n"
        "dump TTITH2O\n"
        "wait key\n"
        "dump TTITH2O\n"
        "click TTITH2O.SpeedButton1\n"
        "dump Tform7\n"
        "click Tform7.BitBtn4\n");
  });
  ASSERT_EQ(xdotool("search --sync --name 'CALCOLO tubi acqua'"), 0);
  while (played.wait_for(std::chrono::milliseconds(300)) != std::future_status::ready)
    ASSERT_EQ(xdotool("key End"), 0);
  const ScriptRun run = played.get();
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  EXPECT_TRUE(run.has_line("WAIT key"));
  const std::vector<WindowDump> water = dumps_of(run, "TTITH2O");
  ASSERT_EQ(water.size(), 2u);
  // (The first press may come before the wait, the list's index then shows it.)
  EXPECT_EQ(water[0].value("focus"), "ListBox1");
  const std::vector<std::string> pipes = water[1].items("ListBox1");
  ASSERT_FALSE(pipes.empty());
  EXPECT_EQ(water[1].value("ListBox1 index"), std::to_string(pipes.size() - 1));
  const std::string last = pipes.back().substr(pipes.back().find("diam=") + 5);
  const std::vector<WindowDump> report = dumps_of(run, "Tform7");
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(unquote(report[0].value("caption")).rfind("TUBAZIONE=" + last, 0), 0u)
      << report[0].value("caption");
}

}  // namespace

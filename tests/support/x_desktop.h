// A desktop of its own for a test: an X server (Xvfb) on a free display, with or
// without a window manager (openbox), and panels that take room at the screen's
// edges. The program is run on it through its script driver (--real-screen).
#pragma once

#include <sys/types.h>
#include <filesystem>
#include <string>

#include "support/script_runner.h"
#include "support/temp_dir.h"

struct DesktopSetup {
  int width = 1024;
  int height = 768;
  bool window_manager = true;
  // Room the window manager keeps free at the bottom and left edges, as a panel does.
  int panel_bottom = 0;
  int panel_left = 0;
};

class XDesktop {
 public:
  explicit XDesktop(const DesktopSetup& setup);
  ~XDesktop();
  XDesktop(const XDesktop&) = delete;
  XDesktop& operator=(const XDesktop&) = delete;

  // False, with the reason in error(), when the server or the window manager did not start.
  bool ready() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // ":N"
  const std::string& display() const { return display_; }

  // Runs the program on this desktop with the script, in `work_dir` when given (else in
  // the shipped archives' folder); what it prints, as run_script.
  ScriptRun run(const std::string& script, const std::filesystem::path& work_dir = {}) const;

 private:
  bool start_server(const DesktopSetup& setup);
  bool start_window_manager(const DesktopSetup& setup);

  TempDir dir_;
  std::string display_;
  std::string error_;
  pid_t server_ = -1;
  pid_t window_manager_ = -1;
};

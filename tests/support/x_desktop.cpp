#include "support/x_desktop.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr auto kStartLimit = std::chrono::seconds(10);

// Starts a program with DISPLAY set (when given); its output goes to `log`.
pid_t spawn(const std::vector<std::string>& args, const std::string& display,
            const std::filesystem::path& log) {
  std::vector<std::string> env_strings;
  for (char** e = environ; *e != nullptr; ++e)
    if (std::string(*e).rfind("DISPLAY=", 0) != 0) env_strings.emplace_back(*e);
  if (!display.empty()) env_strings.push_back("DISPLAY=" + display);
  std::vector<char*> env;
  for (auto& s : env_strings) env.push_back(s.data());
  env.push_back(nullptr);
  std::vector<std::string> arg_strings = args;
  std::vector<char*> argv;
  for (auto& s : arg_strings) argv.push_back(s.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

bool alive(pid_t pid) {
  int status = 0;
  return pid > 0 && waitpid(pid, &status, WNOHANG) == 0;
}

void stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 200; ++i) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) != 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
}

// What a command prints on standard output (empty when it fails).
std::string output_of(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return out;
  char buffer[512];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
  pclose(p);
  return out;
}

// The process named in an X server's lock file, -1 when there is none.
pid_t lock_owner(const std::string& lock) {
  std::ifstream in(lock);
  long pid = -1;
  in >> pid;
  return in ? static_cast<pid_t>(pid) : -1;
}

// Waits until `ready` holds, or the time limit passes; false then.
template <class Ready>
bool wait_for(Ready ready) {
  const auto end = std::chrono::steady_clock::now() + kStartLimit;
  while (std::chrono::steady_clock::now() < end) {
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// The window manager's settings: the installed ones with margins kept free for the
// panels, or plain ones when none are installed.
std::string window_manager_settings(const DesktopSetup& setup) {
  std::ifstream in("/etc/xdg/openbox/rc.xml");
  std::stringstream text;
  text << in.rdbuf();
  std::string rc = text.str();
  const std::string margins = "<margins><top>0</top><bottom>" + std::to_string(setup.panel_bottom) +
                              "</bottom><left>" + std::to_string(setup.panel_left) +
                              "</left><right>0</right></margins>";
  const std::regex existing("<margins>[\\s\\S]*?</margins>");
  if (std::regex_search(rc, existing)) return std::regex_replace(rc, existing, margins);
  return "<?xml version=\"1.0\"?>\n<openbox_config "
         "xmlns=\"http://openbox.org/3.4/rc\">" +
         margins + "</openbox_config>\n";
}

}  // namespace

XDesktop::XDesktop(const DesktopSetup& setup) {
  if (start_server(setup) && setup.window_manager) start_window_manager(setup);
}

XDesktop::~XDesktop() {
  stop(window_manager_);
  stop(server_);
}

bool XDesktop::start_server(const DesktopSetup& setup) {
  // Display numbers from 11 up (VELNARO_TEST_DISPLAY sets the first), skipping those in use.
  const char* first_text = std::getenv("VELNARO_TEST_DISPLAY");
  const int first = first_text != nullptr ? std::atoi(first_text) : 11;
  const std::string screen =
      std::to_string(setup.width) + "x" + std::to_string(setup.height) + "x24";
  // -noreset: a server that resets when its last client leaves (the probe below)
  // refuses the next one for a moment.
  for (int n = first; n < first + 200; ++n) {
    const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
    if (std::filesystem::exists(lock)) continue;
    const std::string display = ":" + std::to_string(n);
    const pid_t pid =
        spawn({"Xvfb", display, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"}, "",
              dir_.path() / "xvfb.log");
    if (pid <= 0) break;
    // The server is ours when its lock names it: another one that took the display
    // first would answer too.
    const bool up = wait_for([&] {
      return !alive(pid) ||
             (lock_owner(lock) == pid &&
              !output_of("xprop -display " + display + " -root _NET_NONE 2>/dev/null").empty());
    });
    if (up && alive(pid)) {
      server_ = pid;
      display_ = display;
      return true;
    }
    stop(pid);  // another server took this display first: try the next one
  }
  error_ = "no X server could be started (Xvfb)";
  return false;
}

bool XDesktop::start_window_manager(const DesktopSetup& setup) {
  const auto rc = dir_.write("rc.xml", window_manager_settings(setup));
  window_manager_ =
      spawn({"openbox", "--config-file", rc.string()}, display_, dir_.path() / "openbox.log");
  const std::string area = std::to_string(setup.panel_left) + ", 0, " +
                           std::to_string(setup.width - setup.panel_left) + ", " +
                           std::to_string(setup.height - setup.panel_bottom);
  std::string root;
  const bool managing = wait_for([&] {
    root =
        output_of("xprop -display " + display_ + " -root _NET_SUPPORTING_WM_CHECK _NET_WORKAREA");
    return root.find("window id") != std::string::npos &&
           root.find("_NET_WORKAREA(CARDINAL) = " + area) != std::string::npos;
  });
  if (!managing) {
    std::ifstream log(dir_.path() / "openbox.log");
    std::stringstream text;
    text << log.rdbuf();
    error_ =
        "the window manager (openbox) did not start on " + display_ + ":\n" + root + text.str();
  }
  return managing;
}

ScriptRun XDesktop::run(const std::string& script, const std::filesystem::path& work_dir) const {
  ScriptOptions options;
  options.display = display_;
  options.work_dir = work_dir;
  return run_script(script, options);
}

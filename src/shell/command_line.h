// The program's command line, read once into a value: what to run (the windows, a
// script, a circuit, the help or the version) and the options given with it.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

struct CommandLine {
  enum class Run { windows, help, version, circuit };
  Run run = Run::windows;
  // The options as given (each at most once); see usage_text() for what each does.
  std::optional<std::string> script;     // --script FILE
  std::optional<std::string> screen;     // --screen WIDTHxHEIGHT, as given
  bool real_screen = false;              // --real-screen
  std::optional<std::string> print_dir;  // --print-dir FOLDER
  bool system_printer = false;           // --system-printer
  std::optional<std::string> circuit;    // --circuit FILE
  std::optional<std::string> csv;        // --csv OUT
  std::optional<std::string> pdf;        // --pdf OUT
  // --quantita OUT
  std::optional<std::string> quantities;
  // --screen read into its two numbers (0 when not given).
  int screen_width = 0;
  int screen_height = 0;
};

// What was wrong with a command line, in the words shown to the user.
struct CommandLineError {
  std::string message;
};

// The headless screens: the windows are designed for 640x480 and up, and their
// pictures take 4 bytes a pixel.
inline constexpr int kMinScreenWidth = 640;
inline constexpr int kMinScreenHeight = 480;
inline constexpr int kMaxScreenSide = 8192;

// Reads the arguments that follow the program's name. Options are read in order, an
// option's value being the next argument or the text after "=" ("--script=FILE");
// --help (-h) and --version end the reading where they stand. An unknown option, a
// stray argument, a missing or malformed value, an option given twice or with an
// option it does not go with is an error.
std::variant<CommandLine, CommandLineError> parse_command_line(
    const std::vector<std::string>& args);

// The usage of every option, as --help prints it.
std::string usage_text();
// "VELNARO" and the version.
std::string version_text();

// Why the windows cannot be opened in this environment, or nothing: the windows (not a
// headless script, which draws off screen, nor a circuit run) need a display, named by
// DISPLAY or WAYLAND_DISPLAY or chosen with QT_QPA_PLATFORM; --real-screen needs
// DISPLAY. The arguments are the variables' values, null when unset.
std::optional<std::string> display_problem(const CommandLine& line, const char* display,
                                           const char* wayland_display, const char* qt_platform);

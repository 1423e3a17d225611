// Runs the program headless with a script and collects what it prints.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ScriptRun {
  int status = -1;                 // exit status of the program
  std::string out;                 // standard output
  std::string err;                 // standard error
  std::vector<std::string> lines;  // standard output split into lines
  // The lines that start with `prefix`.
  std::vector<std::string> with_prefix(const std::string& prefix) const;
  // The value part of the first line "prefix ..." (the text after prefix and one blank).
  std::string value(const std::string& prefix) const;
  bool has_line(const std::string& line) const;
};

struct ScriptOptions {
  std::string screen = "1024x768";
  // Folder the program runs in; empty: the shipped archives' folder.
  std::filesystem::path work_dir;
  std::filesystem::path print_dir;
  std::vector<std::string> extra_args;
  // When above 0, the run is stopped after that many seconds (status 124), so that a
  // program that hangs fails the test instead of stopping the suite.
  int timeout_seconds = 0;
  // The script file to run in place of the script text (a file the test made).
  std::filesystem::path script_file;
  // An X display (":N") to run on with --real-screen, instead of the offscreen screen
  // (stopped after 120 seconds unless timeout_seconds says otherwise).
  std::string display;
};

// Writes the script to a temporary file and runs the program on it.
ScriptRun run_script(const std::string& script, const ScriptOptions& options = {});

// Runs the program with the given arguments alone (no script), in the shipped
// archives' folder, with `environment` before it on the shell's line ("env -u DISPLAY",
// "DISPLAY=:99"); stopped after 60 seconds. A program ended by a signal has status
// 128 + the signal's number.
ScriptRun run_program(const std::vector<std::string>& args, const std::string& environment = "");

// Decodes a quoted dump string ("..." with \" \\ \n \r \t \xNN escapes); returns the
// text inside.
std::string unquote(const std::string& quoted);

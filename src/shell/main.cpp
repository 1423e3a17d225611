// VELNARO: pressure loss of water in pipes and of air in ducts.
#include <cstdlib>
#include <exception>
#include <iostream>
#include <variant>

#include "platform/application.h"
#include "shell/circuit_command.h"
#include "shell/command_line.h"
#include "shell/startup.h"
#include "shell/windows.h"

namespace {

constexpr int kBadCommandLine = 2;
constexpr int kNoDisplay = 1;

vcl::Options window_options(const CommandLine& line) {
  vcl::Options o;
  o.script = line.script.value_or("");
  o.screen_width = line.screen_width;
  o.screen_height = line.screen_height;
  o.print_dir = line.print_dir.value_or("");
  o.system_printer = line.system_printer;
  o.real_screen = line.real_screen;
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = parse_command_line({argv + 1, argv + argc});
  if (const auto* wrong = std::get_if<CommandLineError>(&parsed)) {
    std::cerr << "VELNARO: " << wrong->message << "\n\n" << usage_text();
    return kBadCommandLine;
  }
  const CommandLine& line = std::get<CommandLine>(parsed);
  switch (line.run) {
    case CommandLine::Run::help:
      std::cout << usage_text();
      return 0;
    case CommandLine::Run::version:
      std::cout << version_text();
      return 0;
    case CommandLine::Run::circuit:
      // A circuit run computes and writes without any window; --pdf prints on the
      // offscreen platform, which ends as the windows' runs end, without tearing down.
      if (line.pdf)
        vcl::terminate_program(
            run_circuit_command(*line.circuit, line.csv, line.pdf, argv[0], line.quantities));
      return run_circuit_command(*line.circuit, line.csv, std::nullopt, argv[0], line.quantities);
    case CommandLine::Run::windows:
      break;
  }
  if (const auto problem =
          display_problem(line, std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                          std::getenv("QT_QPA_PLATFORM"))) {
    std::cerr << "VELNARO: " << *problem << std::endl;
    return kNoDisplay;
  }
  vcl::initialise(window_options(line), argv[0]);
  StartedArchives archives;
  try {
    archives = start_units();
  } catch (const std::exception& e) {
    std::cerr << "VELNARO: " << e.what() << std::endl;
    if (!vcl::headless()) vcl::show_error(e.what());
    vcl::terminate_program(1);
  }
  vcl::set_title("VELNARO");
  // The windows live until the program ends: the main window is made now, the others
  // when first opened.
  Windows windows(archives);
  return vcl::run(windows.main.get());
}

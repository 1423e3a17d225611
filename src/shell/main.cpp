// VELNARO: pressure loss of water in pipes and of air in ducts.
#include <cstdlib>
#include <exception>
#include <iostream>
#include <variant>

#include "platform/application.h"
#include "shell/about_box.h"
#include "shell/circuit_command.h"
#include "shell/command_line.h"
#include "shell/main_window.h"
#include "shell/startup.h"
#include "ui/air/duct_window.h"
#include "ui/circuit/circuit_window.h"
#include "ui/circuit/fittings_window.h"
#include "ui/circuit/schema_window.h"
#include "ui/plot/chart_window.h"
#include "ui/report/report_viewer.h"
#include "ui/water/water_window.h"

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
  vcl::create_form(Form1);
  // The other windows are made when first opened, each given the archives it reads.
  vcl::create_form_later<TTITUNO>(TITUNO, "TTITUNO",
                                  [&](TTITUNO& ducts) { ducts.set_duct_archive(archives.ducts); });
  vcl::create_form_later(Form8, "TForm8");
  vcl::create_form_later(form7, "Tform7");
  vcl::create_form_later<TTITH2O>(TITH2O, "TTITH2O",
                                  [&](TTITH2O& water) { water.set_pipe_archive(archives.pipes); });
  vcl::create_form_later(AboutBox, "TAboutBox");
  vcl::create_form_later<TCIRCUITO>(CIRCUITO, "TCIRCUITO", [&](TCIRCUITO& circuits) {
    circuits.set_pipe_archive(archives.pipes);
    circuits.set_duct_archive(archives.ducts);
  });
  vcl::create_form_later(PEZZI, "TPEZZI");
  vcl::create_form_later(SCHEMA, "TSCHEMA");
  return vcl::run(*Form1);
}

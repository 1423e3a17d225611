// VELNARO: pressure loss of water in pipes and of air in ducts.
#include <exception>
#include <iostream>

#include "air/duct_window.h"
#include "circuit/circuit_window.h"
#include "platform/application.h"
#include "plot/chart_window.h"
#include "report/report_viewer.h"
#include "shell/about_box.h"
#include "shell/circuit_command.h"
#include "shell/main_window.h"
#include "shell/startup.h"
#include "water/water_window.h"

int main(int argc, char** argv) {
  // A circuit run computes and writes without any window: no platform is started.
  if (is_circuit_command(argc, argv)) return run_circuit_command(argc, argv);
  if (!vcl::initialise(argc, argv)) return 2;
  try {
    start_units();
  } catch (const std::exception& e) {
    std::cerr << "VELNARO: " << e.what() << std::endl;
    if (!vcl::headless()) vcl::show_error(e.what());
    vcl::terminate_program(1);
  }
  vcl::set_title("VELNARO");
  vcl::create_form(Form1);
  vcl::create_form(TITUNO);
  vcl::create_form(Form8);
  vcl::create_form(form7);
  vcl::create_form(TITH2O);
  vcl::create_form(AboutBox);
  vcl::create_form(CIRCUITO);
  return vcl::run(*Form1);
}

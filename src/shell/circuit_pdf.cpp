#include "shell/circuit_pdf.h"

#include <cstdlib>

#include "circuit/circuit_pages.h"
#include "platform/application.h"
#include "platform/printer.h"
#include "ui/circuit/schema_window.h"
#include "ui/report/report_viewer.h"

std::string circuit_pdf(const Circuit& circuit, const CircuitResult& result,
                        const CircuitReport& report, const std::string& name, const char* program) {
  if (form7 == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    vcl::initialise(vcl::Options{}, program);
    vcl::set_title("VELNARO");
    vcl::create_form(form7);
    vcl::create_form(SCHEMA);
  }
  vcl::printer_capture_begin();
  try {
    vcl::form(form7).print(viewer_report(report, circuit_report_caption(name, false)));
    vcl::form(SCHEMA).imposta(circuit, result, name);
    vcl::form(SCHEMA).stampaschema();
  } catch (...) {
    vcl::printer_abort();
    try {
      vcl::printer_capture_end();
    } catch (...) {
      // The capture ends either way.
    }
    throw;
  }
  return vcl::printer_capture_end();
}

#include "shell/circuit_pdf.h"

#include "circuit/circuit_pages.h"
#include "circuit/printed_schema.h"
#include "platform/application.h"
#include "platform/printer.h"
#include "report/printed_report.h"

std::string circuit_pdf(const Circuit& circuit, const CircuitResult& result,
                        const CircuitReport& report, const std::string& name, const char* program) {
  vcl::initialise_offscreen(program);
  vcl::set_title("VELNARO");
  return vcl::print_to_memory([&](PrintJob& job) {
    print_report(job, viewer_report(report, circuit_report_caption(name, false)));
    print_schema(job, circuit, result, name);
  });
}

#include "shell/circuit_pdf.h"

#include "circuit/printed_document.h"
#include "platform/application.h"
#include "platform/printer.h"

std::string circuit_pdf(const Circuit& circuit, const CircuitResult& result,
                        const CircuitReport& report, const std::string& name, const char* program) {
  vcl::initialise_offscreen(program);
  vcl::set_title("VELNARO");
  return vcl::print_to_memory(
      [&](PrintJob& job) { print_circuit_document(job, circuit, result, report, name, false); });
}

// The circuit window's output commands: the report, the pressure profile chart, the
// pump's curve chart, the schematic, the whole document written as a PDF file, and the sections'
// table exported to a file or copied.
#include "ui/circuit/circuit_window.h"

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "base/data_files.h"
#include "base/escaped_text.h"
#include "base/output_file.h"
#include "base/windows1252.h"
#include "circuit/circuit_pages.h"
#include "circuit/circuit_profile.h"
#include "circuit/circuit_report.h"
#include "circuit/curve_chart.h"
#include "circuit/printed_document.h"
#include "circuit/profile_steps.h"
#include "circuit/sections_table.h"
#include "platform/application.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "report/printed_sheet.h"
#include "ui/circuit/circuit_chart.h"
#include "ui/circuit/schema_window.h"
#include "ui/plot/chart_window.h"
#include "ui/report/report_viewer.h"

void TCIRCUITO::calcola() {
  const std::optional<Computed> c = compute();
  if (!c) return;
  const bool unsaved = document_.unsaved();
  const CircuitReport report = circuit_report(c->circuit, c->result, catalogue_, document_.name(),
                                              unsaved, print_date(std::time(nullptr)));
  // Flows given lower than what they feed are told before the report.
  if (!report.flow_warnings.empty()) vcl::show_message(flow_warnings_message(report));
  opens_.viewer->get().show(viewer_report(
      report, circuit_report_caption(document_.name(), unsaved, c->circuit.settings.project)));
}

void TCIRCUITO::GRAFICO() {
  const std::optional<Computed> c = compute();
  if (!c) return;
  circuit_chart_show(*opens_.chart, index_profile_steps(c->circuit, c->result),
                     profile_caption(c->result));
}

void TCIRCUITO::CURVE() {
  const std::optional<Computed> c = compute();
  if (!c) return;
  if (!c->result.working_point) {
    vcl::show_message(c->circuit.settings.fluid == CircuitFluid::water
                          ? "manca la curva della pompa (curva_pompa)"
                          : "manca la curva del ventilatore (curva_ventilatore)");
    return;
  }
  opens_.chart->get().visualizza(curve_chart_spec(c->result));
}

void TCIRCUITO::SCHEMA() {
  std::optional<Computed> c = compute();
  if (!c) return;
  opens_.schema->get().visualizza(std::move(c->circuit), std::move(c->result), document_.name());
}

void TCIRCUITO::esporta() {
  const std::optional<Computed> c = compute();
  if (!c) return;
  vcl::FileChoice choice{"esporta la tabella dei tratti", sections_table_name(document_.name()),
                         "tabelle (*.csv)", "csv"};
  const std::optional<std::string> path = vcl::choose_file(vcl::FileDialogKind::save, choice);
  if (!path) return;
  // As `--csv` writes its table: never over the circuit's own file nor a file the
  // program reads; through links, keeping the mode of the file replaced.
  if (const std::optional<std::string> refusal = output_refusal(*path)) {
    vcl::show_message("impossibile esportare la tabella: " + *refusal);
    return;
  }
  try {
    OutputFile out(*path);
    out.write(circuit_csv_text(c->result));
    out.commit();
  } catch (const OutputFileError& e) {
    vcl::show_message("impossibile esportare la tabella: " + utf8_to_ansi(escaped_bytes(*path)) +
                      ": " + utf8_to_ansi(e.what()));
  }
}

std::optional<std::string> TCIRCUITO::output_refusal(const std::string& path) const {
  std::vector<ProgramInput> inputs = program_inputs();
  if (!document_.file().empty()) inputs.insert(inputs.begin(), {document_.file(), "circuito"});
  const std::optional<std::string> refusal = input_refusal(path, inputs);
  if (!refusal) return std::nullopt;
  return utf8_to_ansi(*refusal);
}

void TCIRCUITO::relazione_completa() {
  const std::optional<Computed> c = compute();
  if (!c) return;
  const bool unsaved = document_.unsaved();
  const CircuitReport report = circuit_report(c->circuit, c->result, catalogue_, document_.name(),
                                              unsaved, print_date(std::time(nullptr)));
  vcl::FileChoice choice{"salva la relazione completa", pdf_document_name(document_.name()),
                         "documenti PDF (*.pdf)", "pdf"};
  const std::optional<std::string> path = vcl::choose_file(vcl::FileDialogKind::save, choice);
  if (!path) return;
  constexpr const char* kFailed = "impossibile salvare la relazione completa: ";
  if (const std::optional<std::string> refusal = output_refusal(*path)) {
    vcl::show_message(kFailed + *refusal);
    return;
  }
  // Printed before the file is touched; a failure of the print job itself is shown as
  // every print's is.
  const std::string pdf = vcl::print_to_memory([&](PrintJob& job) {
    print_circuit_document(job, c->circuit, c->result, report, document_.name(), unsaved);
  });
  try {
    OutputFile out(*path);
    out.write(pdf);
    out.commit();
  } catch (const OutputFileError& e) {
    vcl::show_message(kFailed + utf8_to_ansi(escaped_bytes(*path)) + ": " + utf8_to_ansi(e.what()));
  }
}

void TCIRCUITO::copia() {
  const std::optional<Computed> c = compute();
  if (!c) return;
  vcl::copy_to_clipboard(circuit_tsv_text(c->result));
}

#include "circuit/printed_document.h"

#include <filesystem>

#include "circuit/circuit_pages.h"
#include "circuit/circuit_profile.h"
#include "circuit/curve_chart.h"
#include "circuit/printed_schema.h"
#include "circuit/profile_chart.h"
#include "circuit/profile_steps.h"
#include "plot/printed_chart.h"
#include "report/printed_report.h"

namespace {

// Characters of the name in a part's caption, as the report viewer's caption keeps.
constexpr int kCaptionNameWidth = 60;
constexpr const char* kHeading = "RELAZIONE DI CALCOLO DEL CIRCUITO";

bool given(const std::string& text) {
  return text.find_first_not_of(" \t") != std::string::npos;
}

}  // namespace

std::string document_name(std::string_view file, const CircuitSettings& settings) {
  if (given(settings.project)) return settings.project;
  return std::filesystem::path(file).filename().string();
}

std::string pdf_document_name(const std::string& circuit_name) {
  std::filesystem::path name(circuit_name);
  if (name.extension() == ".csv") name.replace_extension();
  return name.string() + ".pdf";
}

bool has_title_block(const CircuitSettings& settings) {
  for (const std::string* text :
       {&settings.project, &settings.job, &settings.author, &settings.revision})
    if (given(*text)) return true;
  return false;
}

std::vector<TitleField> title_fields(const CircuitSettings& settings, const std::string& date) {
  return {{"PROGETTO", title_text(settings.project)},
          {"COMMESSA", title_text(settings.job)},
          {"REVISIONE", title_text(settings.revision)},
          {"AUTORE", title_text(settings.author)},
          {"DATA", date}};
}

std::vector<DocumentPart> circuit_document_parts(const Circuit& circuit,
                                                 const CircuitResult& result,
                                                 const CircuitReport& report,
                                                 const std::string& file, bool unsaved) {
  const CircuitSettings& settings = circuit.settings;
  const std::string name = document_name(file, settings);
  const std::string shown = shown_file_name(name, kCaptionNameWidth);
  std::vector<DocumentPart> parts;
  if (has_title_block(settings))
    parts.push_back([&settings, shown](PrintJob& job) {
      print_title_sheet(job, "RELAZIONE COMPLETA - " + shown, kHeading,
                        title_fields(settings, job.date));
    });
  parts.push_back([&report, name, unsaved](PrintJob& job) {
    print_report(job, viewer_report(report, circuit_report_caption(name, unsaved)));
  });
  parts.push_back(
      [&circuit, &result, name](PrintJob& job) { print_schema(job, circuit, result, name); });
  if (result.working_point)
    parts.push_back([&result, shown](PrintJob& job) {
      const ChartSpec chart = curve_chart_spec(result);
      print_chart(job, chart, chart.caption + " - " + shown);
    });
  parts.push_back([&circuit, &result, shown](PrintJob& job) {
    const std::string caption = profile_caption(result);
    ChartSpec chart = profile_chart_spec(index_profile_steps(circuit, result), caption);
    chart.note = profile_head(result);  // on a line of its own: the footer names the project
    print_chart(job, chart, caption + " - " + shown);
  });
  return parts;
}

void print_circuit_document(PrintJob& job, const Circuit& circuit, const CircuitResult& result,
                            const CircuitReport& report, const std::string& file, bool unsaved) {
  const std::vector<DocumentPart> parts =
      circuit_document_parts(circuit, result, report, file, unsaved);
  print_document(job, parts, part_sheets(job, parts));
}

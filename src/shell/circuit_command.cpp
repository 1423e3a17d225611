#include "shell/circuit_command.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/data_files.h"
#include "base/escaped_text.h"
#include "base/output_file.h"
#include "base/windows1252.h"
#include "circuit/catalogue.h"
#include "circuit/circuit_file.h"
#include "circuit/circuit_quantities.h"
#include "circuit/circuit_report.h"
#include "circuit/circuit_sizing.h"
#include "circuit/circuit_text.h"
#include "report/printed_sheet.h"
#include "shell/circuit_pdf.h"
#include "shell/startup.h"

namespace {

constexpr int kDone = 0;
constexpr int kUnsized = 1;
constexpr int kBadInput = 2;
constexpr int kNoData = 3;

constexpr const char* kFittingsTable = "pezzi.csv";
constexpr const char* kValveTable = "valvole.csv";
constexpr const char* kFixtureTable = "sanitari.csv";

int fail(int status, const std::string& message) {
  std::cerr << "VELNARO: " << message << std::endl;
  return status;
}

// `--csv -`: the table goes to standard output in place of the report.
constexpr const char* kStandardOutput = "-";

// What became of what was written to standard output.
enum class Written { whole, reader_gone, failed };

Written write_to_standard_output(const std::string& text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
    return Written::whole;
  return errno == EPIPE ? Written::reader_gone : Written::failed;
}

// After the named files are written: a reader of standard output that went away ends
// the run as a pipeline's writer ends, by the broken pipe and without a word; another
// failure to write there is told.
int after_standard_output(Written written, const char* what) {
  if (written == Written::whole) return kDone;
  if (written == Written::reader_gone) {
    std::signal(SIGPIPE, SIG_DFL);
    std::raise(SIGPIPE);
  }
  return fail(kNoData, std::string("impossibile scrivere ") + what + " sull'uscita standard");
}

// The report's lines in UTF-8 on standard output, written a buffer of about a mebibyte
// at a time, the long tables' rows made as they are written; the first failure ends
// the writing.
Written write_report(const CircuitReport& report, const Circuit& circuit,
                     const CircuitResult& result) {
  constexpr std::size_t kChunk = std::size_t{1} << 20;
  std::string out;
  out.reserve(kChunk + 1024);
  std::string line;
  Written written = Written::whole;
  each_report_line(report, circuit, result, [&](std::string_view view) {
    if (written != Written::whole) return;
    // The five unassigned bytes are C1 controls, which a terminal would obey: '?'.
    const auto unassigned = [](char c) { return unassigned_ansi(static_cast<unsigned char>(c)); };
    if (std::any_of(view.begin(), view.end(), unassigned)) {
      line.assign(view);
      std::replace_if(line.begin(), line.end(), unassigned, '?');
      view = line;
    }
    append_ansi_as_utf8(out, view);
    out += '\n';
    if (out.size() >= kChunk) {
      written = write_to_standard_output(out);
      out.clear();
    }
  });
  return written == Written::whole ? write_to_standard_output(out) : written;
}

}  // namespace

int run_circuit_command(const std::string& file, const std::optional<std::string>& csv_out,
                        const std::optional<std::string>& pdf_out, const char* program,
                        const std::optional<std::string>& quantities_out) {
  const std::string csv = csv_out.value_or("");
  const bool has_csv = csv_out.has_value();
  const bool csv_to_file = has_csv && csv != kStandardOutput;
  if (csv_to_file) {
    std::vector<ProgramInput> inputs = program_inputs();
    inputs.insert(inputs.begin(), {file, "circuito"});
    if (const std::optional<std::string> refusal = input_refusal(csv, inputs))
      return fail(kBadInput, *refusal);
  }
  if (pdf_out) {
    std::vector<ProgramInput> inputs = program_inputs();
    inputs.insert(inputs.begin(), {file, "circuito"});
    if (const std::optional<std::string> refusal = input_refusal(*pdf_out, inputs))
      return fail(kBadInput, *refusal);
    // Two outputs are one file when they would write one, made or replaced.
    if (csv_to_file && same_output(*pdf_out, csv))
      return fail(kBadInput, escaped_bytes(*pdf_out) + ": e il file scritto come tabella CSV (" +
                                 escaped_bytes(csv) + "): nulla e stato scritto");
  }
  if (quantities_out) {
    std::vector<ProgramInput> inputs = program_inputs();
    inputs.insert(inputs.begin(), {file, "circuito"});
    if (const std::optional<std::string> refusal = input_refusal(*quantities_out, inputs))
      return fail(kBadInput, *refusal);
    const auto same = [&](const std::string& other, const char* what) {
      return fail(kBadInput, escaped_bytes(*quantities_out) + ": e il file scritto come " + what +
                                 " (" + escaped_bytes(other) + "): nulla e stato scritto");
    };
    if (csv_to_file && same_output(*quantities_out, csv)) return same(csv, "tabella CSV");
    if (pdf_out && same_output(*quantities_out, *pdf_out)) return same(*pdf_out, "documento PDF");
  }

  StartedArchives archives;
  try {
    archives = start_units();
  } catch (const std::exception& e) {
    return fail(kNoData, e.what());
  }
  FittingsRead fittings = read_fittings_table(data_file(kFittingsTable));
  if (fittings.error)
    return fail(kNoData, "tabella dei pezzi speciali " + fittings.error->text() +
                             "\n(cercata nella cartella corrente e in " + installed_data_folder() +
                             ")");
  ValvesRead valves = read_valve_table(data_file(kValveTable));
  if (valves.error)
    return fail(kNoData, "tabella delle valvole " + valves.error->text() +
                             "\n(cercata nella cartella corrente e in " + installed_data_folder() +
                             ")");
  FixturesRead fixtures = read_fixture_table(data_file(kFixtureTable));
  if (fixtures.error)
    return fail(kNoData, "tabella dei sanitari " + fixtures.error->text() +
                             "\n(cercata nella cartella corrente e in " + installed_data_folder() +
                             ")");
  Catalogue catalogue =
      catalogue_from_archives(archives.pipes, archives.ducts, std::move(fittings.fittings));
  catalogue.valves = std::move(valves.valves);
  catalogue.fixtures = std::move(fixtures.fixtures);

  const CircuitRead read = read_circuit_file(file, catalogue);
  if (read.error) return fail(kBadInput, read.error->text());
  const CircuitResult result = size_circuit(read.circuit, catalogue);
  if (result.failure != CircuitFailure::none) {
    CircuitError error = *result.error;
    error.file = file;
    return fail(result.failure == CircuitFailure::invalid ? kBadInput : kUnsized, error.text());
  }

  // The table's file is made ready before anything is written, so that one that cannot
  // be written stops the run with nothing on standard output.
  std::optional<OutputFile> table;
  try {
    if (csv_to_file) table.emplace(csv);
  } catch (const OutputFileError& e) {
    return fail(kNoData, escaped_bytes(csv) + ": " + e.what());
  }
  std::optional<OutputFile> document;
  try {
    if (pdf_out) document.emplace(*pdf_out);
  } catch (const OutputFileError& e) {
    return fail(kNoData, escaped_bytes(*pdf_out) + ": " + e.what());
  }
  std::optional<OutputFile> quantities;
  try {
    if (quantities_out) quantities.emplace(*quantities_out);
  } catch (const OutputFileError& e) {
    return fail(kNoData, escaped_bytes(*quantities_out) + ": " + e.what());
  }
  // The long tables' rows are made as they are written, unless the document needs them.
  const std::string date = print_date(std::time(nullptr));
  const CircuitReport report =
      pdf_out ? circuit_report(read.circuit, result, catalogue, file, false, date)
              : circuit_report_without_rows(read.circuit, result, catalogue, file, false, date);
  // Figures outside the formulas' ranges and flows lower than what they feed are told on
  // standard error too, where they are seen whatever becomes of the report.
  for (const auto* warnings : {&report.warnings, &report.flow_warnings, &report.balance_warnings})
    for (const std::string& warning : *warnings)
      std::cerr << "VELNARO: " << escaped_bytes(file) << ": " << ansi_to_utf8(warning) << std::endl;
  // Standard output may be a pipe whose reader goes away (`| head`): that is found out
  // from the write, not by a signal that would end the run before the files are written.
  std::signal(SIGPIPE, SIG_IGN);
  Written report_written = Written::whole;
  if (!has_csv || csv_to_file) report_written = write_report(report, read.circuit, result);
  if (document) {
    try {
      document->write(circuit_pdf(read.circuit, result, report, file, program));
      document->commit();
    } catch (const OutputFileError& e) {
      return fail(kNoData, escaped_bytes(*pdf_out) + ": " + e.what());
    } catch (const std::exception& e) {
      return fail(kNoData, escaped_bytes(*pdf_out) + ": " + e.what());
    }
  }
  if (quantities) {
    try {
      quantities->write(quantities_csv_text(circuit_quantities(read.circuit, result, catalogue)));
      quantities->commit();
    } catch (const OutputFileError& e) {
      return fail(kNoData, escaped_bytes(*quantities_out) + ": " + e.what());
    }
  }
  if (!has_csv) return after_standard_output(report_written, "il rapporto");
  if (!table)
    return after_standard_output(write_to_standard_output(circuit_csv_text(result)), "la tabella");
  try {
    write_circuit_csv(result, [&](std::string_view bytes) { table->write(bytes); });
    table->commit();
  } catch (const OutputFileError& e) {
    return fail(kNoData, escaped_bytes(csv) + ": " + e.what());
  }
  return after_standard_output(report_written, "il rapporto");
}

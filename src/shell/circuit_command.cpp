#include "shell/circuit_command.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

#include "circuit/catalogue.h"
#include "circuit/circuit_file.h"
#include "circuit/circuit_report.h"
#include "circuit/circuit_sizing.h"
#include "circuit/circuit_text.h"
#include "circuit/file_io.h"
#include "shell/data_files.h"
#include "shell/startup.h"

namespace {

constexpr int kDone = 0;
constexpr int kUnsized = 1;
constexpr int kBadInput = 2;
constexpr int kNoData = 3;

constexpr const char* kFittingsTable = "pezzi.csv";

int fail(int status, const std::string& message) {
  std::cerr << "VELNARO: " << message << std::endl;
  return status;
}

}  // namespace

int run_circuit_command(const std::string& file, const std::optional<std::string>& csv_out) {
  const std::string csv = csv_out.value_or("");
  const bool has_csv = csv_out.has_value();
  try {
    start_units();
  } catch (const std::exception& e) {
    return fail(kNoData, e.what());
  }
  FittingsRead fittings = read_fittings_table(data_file(kFittingsTable));
  if (fittings.error)
    return fail(kNoData, "tabella dei pezzi speciali " + fittings.error->text() +
                             "\n(cercata nella cartella corrente e in " + installed_data_folder() +
                             ")");
  const Catalogue catalogue = catalogue_from_archives(std::move(fittings.fittings));

  const CircuitRead read = read_circuit_file(file, catalogue);
  if (read.error) return fail(kBadInput, read.error->text());
  const CircuitResult result = size_circuit(read.circuit, catalogue);
  if (result.failure != CircuitFailure::none) {
    CircuitError error = *result.error;
    error.file = file;
    return fail(result.failure == CircuitFailure::invalid ? kBadInput : kUnsized, error.text());
  }

  const CircuitReport report = circuit_report(read.circuit, result, catalogue, file);
  std::string out;
  for (const std::string& line : report_lines(report)) {
    out += ansi_to_utf8(line);
    out += '\n';
  }
  if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0)
    return fail(kNoData, "impossibile scrivere il rapporto sull'uscita standard");
  if (has_csv)
    if (const std::optional<std::string> error = replace_file(csv, circuit_csv_text(result)))
      return fail(kNoData, csv + ": " + *error);
  return kDone;
}

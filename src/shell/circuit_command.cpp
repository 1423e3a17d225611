#include "shell/circuit_command.h"

#include <cstdio>
#include <cstring>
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

bool is_circuit_command(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--circuit") == 0) return true;
  return false;
}

int run_circuit_command(int argc, char** argv) {
  std::string file, csv;
  bool has_file = false, has_csv = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--circuit" && i + 1 < argc && !has_file) {
      file = argv[++i];
      has_file = true;
    } else if (arg == "--csv" && i + 1 < argc && !has_csv) {
      csv = argv[++i];
      has_csv = true;
    } else {
      return fail(kBadInput, "argomento non valido \"" + arg +
                                 "\"; uso: velnaro --circuit FILE [--csv USCITA]");
    }
  }
  if (!has_file) return fail(kBadInput, "uso: velnaro --circuit FILE [--csv USCITA]");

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
  // Figures outside the formulas' ranges are told on standard error too, where they
  // are seen whatever becomes of the report.
  for (const std::string& warning : report.warnings)
    std::cerr << "VELNARO: " << file << ": " << ansi_to_utf8(warning) << std::endl;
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

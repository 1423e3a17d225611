// The circuit's whole document, one PDF for the client: the title sheet (when the
// circuit gives its title block), the report, the schematic, the chart of the pump's or
// fan's curve (when the circuit gives one) and the pressure profile chart, in that order, printed
// on one job by the functions that print each alone and numbered through the whole document.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/print_document.h"
#include "circuit/circuit.h"
#include "circuit/circuit_report.h"
#include "circuit/circuit_sizing.h"
#include "report/title_sheet.h"

// What every footer of the document names the circuit by (UTF-8): the project when
// `progetto` is given, else the file's name without its folders.
std::string document_name(std::string_view file, const CircuitSettings& settings);

// The file the document of the circuit named `circuit_name` is offered as: the name
// with ".pdf" in place of its ".csv" (added to a name without it).
std::string pdf_document_name(const std::string& circuit_name);

// Whether the circuit gives its title block: any of progetto, commessa, autore and
// revisione not blank.
bool has_title_block(const CircuitSettings& settings);

// The title block's rows: project, job, revision, author and `date` (Windows-1252).
std::vector<TitleField> title_fields(const CircuitSettings& settings, const std::string& date);

// The document's parts, in order: the title sheet when the circuit gives its title
// block (its date the day printed), the report (`report`, the file's mark of changes
// not saved when `unsaved`), the schematic, the curves' chart when the result has a
// working point, and the profile chart. They hold references to what
// they are given.
std::vector<DocumentPart> circuit_document_parts(const Circuit& circuit,
                                                 const CircuitResult& result,
                                                 const CircuitReport& report,
                                                 const std::string& file, bool unsaved);

// Prints the whole document on the job.
void print_circuit_document(PrintJob& job, const Circuit& circuit, const CircuitResult& result,
                            const CircuitReport& report, const std::string& file, bool unsaved);

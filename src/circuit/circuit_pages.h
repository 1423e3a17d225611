// The circuit report as the report viewer pages it: its lines within a report's size
// and its tables (sections, the sections' inputs, terminals, sizes, fittings), whose
// headings a continued page repeats.
#pragma once

#include <string>
#include <vector>

#include "circuit/circuit_report.h"
#include "report/report_source.h"

// The tables of viewer_lines(report, max_lines), by their line numbers from 1.
std::vector<ReportTable> circuit_report_tables(const CircuitReport& report,
                                               int max_lines = REPORT_MAX_LINES);
// The report as the viewer shows and prints it: viewer_lines within a report's 500
// lines, its tables and the caption given.
Report viewer_report(const CircuitReport& report, std::string caption);

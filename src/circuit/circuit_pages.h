// The circuit report as the report viewer pages it: its lines within the buffer's size
// and its two tables (sections, terminals), whose headings a continued page repeats.
#pragma once

#include <vector>

#include "circuit/circuit_report.h"
#include "report/report_buffer.h"
#include "report/report_paging.h"

// The tables of viewer_lines(report, max_lines), by their line numbers from 1: the
// lines put_circuit_report puts in the report buffer.
std::vector<ReportTable> circuit_report_tables(const CircuitReport& report,
                                               int max_lines = REPORT_MAX_LINES);

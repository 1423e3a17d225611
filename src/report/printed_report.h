// A report or a listing printed on a print job.
#pragma once

#include "base/print_job.h"
#include "report/report_pages.h"

// Prints every page of the source on sheets of rows_on_paper rows, each with the
// footer that carries the source's caption.
void print_report(PrintJob& job, const ReportSource& source);

// A chart printed on a print job: one sheet, the chart on the printer's plot context
// and the footer below it.
#pragma once

#include <string>

#include "base/print_job.h"
#include "plot/chart_value.h"

// Prints the chart on the job's next sheet with pens 5 dots wide; the footer carries
// `caption` and, when the chart has a note, the note goes on the line above the footer,
// out of the caption.
void print_chart(PrintJob& job, const ChartSpec& chart, const std::string& caption);

// The caption the footer carries: `caption` without the chart's note (and the blanks
// before it) when it holds it.
std::string chart_footer_caption(const ChartSpec& chart, const std::string& caption);

// A document of several parts printed as one job (a report, a drawing, a chart, ...):
// its pages numbered through the whole document, "pagina N di M" with M all its sheets.
#pragma once

#include <functional>
#include <vector>

#include "base/print_job.h"

// A part of a document: what prints it on the job (print_report, print_chart, ...),
// each of its sheets through print_sheets.
using DocumentPart = std::function<void(PrintJob& job)>;

// The sheets each part takes on the job's sheet: each printed on a canvas that measures
// texts as the job's does and draws nothing, the device's sheets untouched.
std::vector<int> part_sheets(const PrintJob& job, const std::vector<DocumentPart>& parts);

// Prints the parts in order, their sheets numbered through them all; `sheets` holds
// each part's sheets (part_sheets). The job's numbering is as it was afterwards.
void print_document(PrintJob& job, const std::vector<DocumentPart>& parts,
                    const std::vector<int>& sheets);

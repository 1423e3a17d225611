#include "base/print_document.h"

#include <numeric>

#include "base/measuring_canvas.h"

std::vector<int> part_sheets(const PrintJob& job, const std::vector<DocumentPart>& parts) {
  vcl::MeasuringCanvas measuring(*job.canvas);
  std::vector<int> sheets;
  sheets.reserve(parts.size());
  for (const DocumentPart& part : parts) {
    PrintJob dry = job;
    dry.canvas = &measuring;
    dry.next_sheet = [] {};
    dry.numbering = {};
    dry.sheets_drawn = 0;
    part(dry);
    sheets.push_back(dry.sheets_drawn);
  }
  return sheets;
}

void print_document(PrintJob& job, const std::vector<DocumentPart>& parts,
                    const std::vector<int>& sheets) {
  const PageNumbering before = job.numbering;
  const int total = std::accumulate(sheets.begin(), sheets.end(), 0);
  int offset = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    job.numbering = {offset, total};
    parts[i](job);
    offset += i < sheets.size() ? sheets[i] : 0;
  }
  job.numbering = before;
}

#include "circuit/printed_schema.h"

#include <algorithm>
#include <limits>

#include "circuit/circuit_report.h"
#include "circuit/schema_drawing.h"
#include "circuit/schema_layout.h"

std::string schema_caption(const std::string& name) {
  return "SCHEMA CIRCUITO - " + shown_file_name(name, 60);
}

SheetOrientation schema_orientation(const Circuit& circuit, const CircuitResult& result) {
  return schema_wider_than_tall(circuit, result) ? SheetOrientation::landscape
                                                 : SheetOrientation::portrait;
}

void print_schema(PrintJob& job, const Circuit& circuit, const CircuitResult& result,
                  const std::string& name) {
  const SheetOrientation found =
      job.sheet.width > job.sheet.height ? SheetOrientation::landscape : SheetOrientation::portrait;
  const SheetOrientation wanted = schema_orientation(circuit, result);
  // The job's sheet so far holds what was printed before: the next ones are turned.
  const bool turn = wanted != found && job.sheets_drawn > 0 && job.turn_sheets;
  if (turn) job.sheet = job.turn_sheets(wanted);
  const PrintedSheet& sheet = job.sheet;
  const double per_point = schema_units_per_point(*job.canvas);
  // The drawing keeps two lines clear above the footer.
  const int room = sheet.height - 3 * print_line_spacing(sheet);
  const SchemaLayout layout =
      schema_layout(circuit, result, sheet.width / per_point, room / per_point,
                    std::numeric_limits<double>::infinity());
  const int thin = std::max(1, sheet.dpi / 200), thick = std::max(2, sheet.dpi / 75);
  print_sheets(job, schema_caption(name), static_cast<int>(layout.sheets.size()),
               [&](vcl::Canvas& paper, int page) {
                 draw_schema_sheet(paper, layout.sheets[static_cast<std::size_t>(page - 1)],
                                   layout.scale, per_point, 0, 0, thin, thick);
               });
  // What the job prints next finds its sheets as they were.
  if (turn) job.sheet = job.turn_sheets(found);
}

#include "circuit/printed_schema.h"

#include <algorithm>

#include "circuit/circuit_report.h"
#include "circuit/schema_drawing.h"
#include "circuit/schema_layout.h"

std::string schema_caption(const std::string& name) {
  return "SCHEMA CIRCUITO - " + shown_file_name(name, 60);
}

void print_schema(PrintJob& job, const Circuit& circuit, const CircuitResult& result,
                  const std::string& name) {
  const PrintedSheet& sheet = job.sheet;
  const double per_point = schema_units_per_point(*job.canvas);
  // The drawing keeps two lines clear above the footer.
  const int room = sheet.height - 3 * print_line_spacing(sheet);
  const SchemaLayout layout =
      schema_layout(circuit, result, sheet.width / per_point, room / per_point);
  const int thin = std::max(1, sheet.dpi / 200), thick = std::max(2, sheet.dpi / 75);
  print_sheets(job, schema_caption(name), static_cast<int>(layout.sheets.size()),
               [&](vcl::Canvas& paper, int page) {
                 draw_schema_sheet(paper, layout.sheets[static_cast<std::size_t>(page - 1)],
                                   layout.scale, per_point, 0, 0, thin, thick);
               });
}

#include "air/duct_search.h"

#include <cmath>

#include "air/air_properties.h"
#include "air/duct_archive.h"
#include "air/duct_case.h"
#include "air/duct_flow.h"
#include "base/arithmetic.h"
#include "base/text_helpers.h"
#include "report/report_buffer.h"

DuctCase duct_case;

std::array<std::string, MAX_FOUND_DUCTS + 1> found_rows;
std::array<std::uint16_t, MAX_FOUND_DUCTS + 1> found_codes{};
int found_count = 0;

std::uint16_t last_circular_duct() {
  std::int32_t code = 0;
  while (code < duct_count && duct_table[code + 1].side_b == 0) ++code;
  return static_cast<std::uint16_t>(code);
}

void set_series_range() {
  std::uint16_t circular_end = last_circular_duct();
  if (duct_case.series == 1) {
    duct_case.first_code = 1;
    duct_case.last_code = circular_end;
  } else if (duct_case.series == 2) {
    duct_case.first_code = static_cast<std::uint16_t>(circular_end + 1);
    duct_case.last_code = static_cast<std::uint16_t>(duct_count);
  }
}

std::string search_header(int criterion) {
  switch (criterion) {
    case 1:
      return "         canale         perdita       ass         toll%";
    case 2:
      return "         canale         velocita      ass         toll%";
    default:
      return "         canale         perdita       guad        toll%";
  }
}

void record_match(std::int32_t code, double computed, double reference, double deviation) {
  ++found_count;
  std::string row = cut_text(duct_label(code) + " ", 16) + format_fixed(computed, 10, 3) +
                    format_fixed(reference, 10, 3) + " " + format_fixed(deviation, 10, 1);
  found_rows[found_count] = cut_text(row, REPORT_LINE_WIDTH);
  found_codes[found_count] = static_cast<std::uint16_t>(code);
}

void append_matches_to_report() {
  for (int i = 1; i <= found_count; ++i) report_add_line(format_int(i, 3) + " " + found_rows[i]);
}

namespace {

// The computed value, the reference value and the deviation in % of one duct.
struct DuctComparison {
  double computed = 0;
  double reference = 0;
  double deviation = 0;
};

DuctComparison compare_duct(std::int32_t code) {
  DuctCase& c = duct_case;
  DuctComparison r;
  switch (c.criterion) {
    case 1:
      c.total_loss = duct_losses(code, c.flow, c.length, c.k_factor).total;
      r.computed = c.total_loss;
      r.reference = c.design_value * c.length;
      r.deviation = checked_div((r.computed - r.reference) * 100.0, r.computed);
      break;
    case 2:
      r.computed = duct_velocity(code, c.flow);
      r.reference = c.design_value;
      r.deviation = checked_div((r.computed - r.reference) * 100.0, r.computed);
      break;
    default:
      c.total_loss = duct_losses(code, c.flow, c.length, c.k_factor).total;
      c.velocity = duct_velocity(code, c.flow);
      r.reference = checked((c.previous_velocity * c.previous_velocity - c.velocity * c.velocity) *
                            (air_state.density * 0.5));
      r.computed = c.total_loss;
      r.deviation = checked_div((r.reference - r.computed) * 100.0, r.computed);
      break;
  }
  c.deviation = r.deviation;
  return r;
}

}  // namespace

bool design_search() {
  found_count = 0;
  try {
    for (std::int32_t code = duct_case.first_code; code <= duct_case.last_code; ++code) {
      DuctComparison r = compare_duct(code);
      if (std::fabs(r.deviation) <= duct_case.tolerance && found_count < MAX_FOUND_DUCTS)
        record_match(code, r.computed, r.reference, r.deviation);
    }
  } catch (...) {
    found_count = 0;  // a search that failed part way offers no rows
    throw;
  }
  return found_count > 0;
}

#include "air/duct_search.h"

#include <cmath>

#include "air/duct_flow.h"
#include "base/arithmetic.h"
#include "base/text_helpers.h"

std::string search_header(DuctCriterion criterion) {
  switch (criterion) {
    case DuctCriterion::allowable_loss:
      return "         canale         perdita       ass         toll%";
    case DuctCriterion::allowable_velocity:
      return "         canale         velocita      ass         toll%";
    case DuctCriterion::static_regain:
    default:
      return "         canale         perdita       guad        toll%";
  }
}

FoundDuct found_duct(const DuctArchive& archive, std::int32_t code, double computed,
                     double reference, double deviation) {
  std::string row = cut_text(duct_label(archive, code) + " ", 16) + format_fixed(computed, 10, 3) +
                    format_fixed(reference, 10, 3) + " " + format_fixed(deviation, 10, 1);
  return {static_cast<std::uint16_t>(code), cut_text(row, REPORT_LINE_WIDTH)};
}

void append_matches_to_report(Report& report, const FoundDucts& found) {
  for (std::size_t i = 0; i < found.size(); ++i)
    add_report_line(report, format_int(static_cast<long long>(i + 1), 3) + " " + found[i].row);
}

namespace {

// The computed value, the reference value and the deviation in % of one duct.
struct DuctComparison {
  double computed = 0;
  double reference = 0;
  double deviation = 0;
};

DuctComparison compare_duct(const DuctArchive& archive, const AirState& air, const DuctCase& c,
                            std::int32_t code) {
  DuctComparison r;
  switch (c.criterion) {
    case DuctCriterion::allowable_loss:
      r.computed = duct_losses(archive, air, code, c.flow, c.length, c.k_factor).total;
      r.reference = c.design_value * c.length;
      r.deviation = checked_div((r.computed - r.reference) * 100.0, r.computed);
      break;
    case DuctCriterion::allowable_velocity:
      r.computed = duct_velocity(archive, code, c.flow);
      r.reference = c.design_value;
      r.deviation = checked_div((r.computed - r.reference) * 100.0, r.computed);
      break;
    case DuctCriterion::static_regain:
    default: {
      const DuctLosses losses = duct_losses(archive, air, code, c.flow, c.length, c.k_factor);
      r.computed = losses.total;
      const double velocity = losses.flow.velocity;
      r.reference = checked((c.previous_velocity * c.previous_velocity - velocity * velocity) *
                            (air.density * 0.5));
      r.deviation = checked_div((r.reference - r.computed) * 100.0, r.computed);
      break;
    }
  }
  return r;
}

}  // namespace

FoundDucts design_search(const DuctArchive& archive, const AirState& air, const DuctCase& c) {
  FoundDucts found;
  for (std::int32_t code = c.first_code; code <= c.last_code; ++code) {
    const DuctComparison r = compare_duct(archive, air, c, code);
    if (std::fabs(r.deviation) <= c.tolerance &&
        found.size() < static_cast<std::size_t>(MAX_FOUND_DUCTS))
      found.push_back(found_duct(archive, code, r.computed, r.reference, r.deviation));
  }
  return found;
}

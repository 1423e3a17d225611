#include "air/duct_case.h"

void set_series_range(const DuctArchive& archive, DuctCase& c) {
  const std::uint16_t circular_end = last_circular_duct(archive);
  if (c.series == DuctSeries::circular) {
    c.first_code = 1;
    c.last_code = circular_end;
  } else if (c.series == DuctSeries::rectangular) {
    c.first_code = static_cast<std::uint16_t>(circular_end + 1);
    c.last_code = static_cast<std::uint16_t>(archive.count);
  }
}

#include "air/air_limits.h"

#include "air/air_properties.h"
#include "base/text_helpers.h"
#include "water/water_limits.h"

std::vector<std::string> air_range_warnings(double temperature, double altitude) {
  std::vector<std::string> lines;
  if (!(temperature >= kLowestAirTemperature && temperature <= kHighestAirTemperature))
    lines.push_back(temperature_range_warning(temperature, kLowestAirTemperature,
                                              kHighestAirTemperature, "dell'aria"));
  if (!(altitude >= kLowestTableAltitude && altitude <= kHighestTableAltitude)) {
    // Beyond the table the pressure of its nearer end is taken.
    const double taken =
        altitude < kLowestTableAltitude ? kLowestTableAltitude : kHighestTableAltitude;
    lines.push_back("ATTENZIONE: altitudine " + plain_number(altitude) +
                    " m fuori dalla tabella dell'aria (da " + plain_number(kLowestTableAltitude) +
                    " a " + plain_number(kHighestTableAltitude) + " m): usata la pressione a " +
                    plain_number(taken) + " m");
  }
  return lines;
}

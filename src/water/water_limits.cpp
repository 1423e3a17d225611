/*
 * Checks a temperature against the range of the water formulas and builds the Italian warning line
 * a report shows when the temperature lies outside it.
 */
#include "water/water_limits.h"

#include "base/text_helpers.h"

bool water_temperature_in_range(double t) {
  // Both ends are inclusive, so 0 and 100 give no warning.
  return t >= kLowestWaterTemperature && t <= kHighestWaterTemperature;
}

std::string temperature_range_warning(double t, double low, double high, const std::string& fluid) {
  return "ATTENZIONE: temperatura " + plain_number(t) + " C fuori dal campo da " +
         plain_number(low) + " a " + plain_number(high) + " C delle formule " + fluid +
         ": risultati solo indicativi";
}

std::vector<std::string> water_range_warnings(double t) {
  if (water_temperature_in_range(t)) return {};
  return {temperature_range_warning(t, kLowestWaterTemperature, kHighestWaterTemperature,
                                    "dell'acqua")};
}

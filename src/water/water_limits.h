// Where the water property formulas hold, and the warning a report starts with when a
// temperature lies outside.
#pragma once

#include <string>
#include <vector>

// The polynomials of density and viscosity are fitted for liquid water from 0 to 100 C.
inline constexpr double kLowestWaterTemperature = 0.0;
inline constexpr double kHighestWaterTemperature = 100.0;

// The warning for a temperature t (C) outside the range [low, high] of the formulas of
// `fluid` ("dell'acqua", "dell'aria").
std::string temperature_range_warning(double t, double low, double high, const std::string& fluid);
// True when the water formulas hold at temperature t (C).
bool water_temperature_in_range(double t);
// The report lines ("ATTENZIONE: ...", Windows-1252) for water at temperature t (C):
// none inside the range.
std::vector<std::string> water_range_warnings(double t);

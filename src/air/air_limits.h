// Where the air property formulas hold, and the warnings a report starts with when the
// temperature or the altitude lies outside.
#pragma once

#include <string>
#include <vector>

// The density and viscosity formulas of air are meant for air from -50 to 150 C; the
// altitudes are those of the barometric table (air_properties.h).
inline constexpr double kLowestAirTemperature = -50.0;
inline constexpr double kHighestAirTemperature = 150.0;

// The report lines ("ATTENZIONE: ...", Windows-1252) for air at `temperature` (C) and
// `altitude` (m): one for each outside its range, the temperature's first.
std::vector<std::string> air_range_warnings(double temperature, double altitude);

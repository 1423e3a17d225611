// Checks that a calculator window makes on the values read from its fields before it
// computes a verification or a design search, with their messages.
#pragma once

// A flow that is not positive gives no velocity, so no friction factor can be computed
// for it: a verification or a design search refuses it with this message and writes
// no report and lists no result.
inline constexpr const char* FLOW_NOT_POSITIVE_MESSAGE = "la portata deve essere maggiore di zero!";

// True when a calculation can compute with `flow` (m3/h).
inline bool flow_accepted(double flow) {
  return flow > 0.0;
}

// Nothing is colder than absolute zero: a temperature at or below it is refused, by the
// calculator windows with this message and by the circuits as a fault of the setting.
inline constexpr double ABSOLUTE_ZERO = -273.15;  // C
inline constexpr const char* TEMPERATURE_NOT_ABOVE_ABSOLUTE_ZERO_MESSAGE =
    "la temperatura deve essere maggiore di -273.15 C (zero assoluto)!";

// True when a calculation can compute with `temperature` (C).
inline bool temperature_accepted(double temperature) {
  return temperature > ABSOLUTE_ZERO;
}

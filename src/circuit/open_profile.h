// The pressure profile of an open circuit's index circuit: the pressure falling from the
// source's, each section's distributed loss a slope over its length, its concentrated
// and equipment losses and then its rise a vertical step at its end, down to the index
// terminal's pressure, with its least pressure as a level line.
#pragma once

#include "circuit/profile_steps.h"

// Empty for a result that failed or without pressures. A distance beyond the range of a
// double raises ArithmeticError.
ProfileSteps open_profile_steps(const Circuit& circuit, const CircuitResult& result);

// The pressure profile of a sized circuit along its index circuit: how the loss from
// the pump or fan grows with the distance from it, section after section, as the
// circuit window's chart draws it.
#pragma once

#include <string>
#include <vector>

#include "circuit/circuit.h"
#include "circuit/circuit_sizing.h"

struct ProfilePoints {
  std::vector<double> distance;  // m from the pump or fan
  std::vector<double> loss;      // Pa from the pump or fan
};

// The source (0, 0), then one point at the end of each section of the index circuit's
// chain, in order. Empty for a result that failed. A distance beyond the range of a
// double raises ArithmeticError.
ProfilePoints index_profile(const Circuit& circuit, const CircuitResult& result);

// The chart's caption (Windows-1252): the index circuit's terminal and the head.
std::string profile_caption(const CircuitResult& result);
// What the caption says of the head ("prevalenza ..."); empty without an index circuit.
std::string profile_head(const CircuitResult& result);

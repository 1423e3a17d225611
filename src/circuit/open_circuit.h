// An open circuit's pressures added to its sizing: with pressione_disponibile given, the
// pressure at each section's end, the terminal needing most at the source taken for the
// index circuit (its chain, its path loss, the other terminals' surplus over it), and the
// warnings of the terminals short of their least pressure.
#pragma once

#include "circuit/catalogue.h"
#include "circuit/circuit.h"
#include "circuit/circuit_sizing.h"

// kPa: the least flow pressure of a terminal of the circuit: pressione_minima (or its
// default), raised to the largest pressione of the fixtures the terminal serves.
double terminal_minimum(const CircuitSection& section, const CircuitSettings& s,
                        const Catalogue& catalogue);

// Adds the pressures to a circuit sized without failure whose settings give
// pressione_disponibile; leaves any other result as it is.
void add_open_pressures(const Circuit& circuit, const Catalogue& catalogue, CircuitResult& result);

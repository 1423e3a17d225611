// The Darcy friction factor of a pipe or duct: the laminar law up to a Reynolds
// number of 2100 and, above it, the Colebrook-White equation solved by bisection.
// One solver serves both the water pipes and the air ducts.
#pragma once

// Solves 1/sqrt(f) = -2 log10(2.51 / (Re sqrt(f)) + eps / 3.7) for f by halving the
// interval [0.001, 0.5] until it is no wider than 0.00001 (always 16 passes), and
// returns the midpoint of the last pass. A root outside the interval gives the value
// next to that end that the halvings reach. Floating-point faults (Re = 0, a negative
// logarithm argument) raise ArithmeticError.
double colebrook_bisection(double reynolds, double relative_roughness);

// The friction factor for a Reynolds number: 64 / Re for 0 < Re <= 2100, the
// Colebrook solution above 2100, and `previous` unchanged when Re <= 0.
double darcy_friction_factor(double reynolds, double relative_roughness, double previous);

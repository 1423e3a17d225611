// The Darcy friction factor of a pipe or duct: the laminar law up to a Reynolds
// number of 2100 and, above it, the Colebrook-White equation solved by bisection.
// One solver serves both the water pipes and the air ducts.
#pragma once

// Solves 1/sqrt(f) = -2 log10(2.51 / (Re sqrt(f)) + eps / 3.7) for f by halving the
// interval [0.001, 0.5] until it is no wider than 0.00001 (always 16 passes), and
// returns the midpoint of the last pass. A root outside the interval gives the value
// next to that end that the halvings reach. Floating-point faults (Re = 0, a negative
// logarithm argument) raise ArithmeticError.
//
// The result is bit for bit that of colebrook_bisection_reference, found faster: the
// root is computed first (to a known error bound), each pass decides by comparing its
// midpoint with the root (the first ten passes at once, from a table of their
// midpoints), and the equation is evaluated as the reference does only for a midpoint
// too close to the root to decide safely. Inputs outside the range the fast path is
// proven for (Re not above 2100 or above 1e20, eps outside 0..1) go to the reference.
double colebrook_bisection(double reynolds, double relative_roughness);

// The 16-pass bisection itself, evaluating the equation (with the extended-precision
// wgen::log10) at every midpoint. colebrook_bisection returns the same value.
double colebrook_bisection_reference(double reynolds, double relative_roughness);

// The friction factor for a Reynolds number: 64 / Re for 0 < Re <= 2100, the
// Colebrook solution above 2100, and `previous` unchanged when Re <= 0.
double darcy_friction_factor(double reynolds, double relative_roughness, double previous);

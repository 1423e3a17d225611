#include "water/glycol_properties.h"

#include <array>
#include <cmath>

namespace {

// Melinder writes each property as a polynomial in x - xm (mass fraction, %) and
// t - tm (C): f = sum over i, j of a[i][j] (x - xm)^i (t - tm)^j, of degree 5 in x and,
// for the power i of x, of degree 3, 3, 3, 2, 1, 0 in t. The coefficients, row by row
// (i = 0..5, then j), are those of his tables for the two glycols as the open
// building-simulation modelling libraries print them; the viscosity's polynomial gives
// ln(mu / mPa s).
constexpr std::array<int, 6> kTerms = {4, 4, 4, 3, 2, 1};
using Coefficients = std::array<double, 18>;

struct Fit {
  double xm = 0.0;  // %
  double tm = 0.0;  // C
  Coefficients density;
  Coefficients viscosity;
  Coefficients specific_heat;
  Coefficients freezing;
};

constexpr Fit kEthylene = {
    30.8462,
    31.728,
    {1.034e3, -4.781e-1, -2.692e-3, 4.725e-6, 1.311e0, -6.876e-3, 4.805e-5, 1.690e-8, 7.490e-5,
     7.855e-5, -3.995e-7, 4.982e-9, -1.062e-4, 1.229e-6, -1.153e-8, -9.623e-7, -7.221e-8, 4.891e-8},
    {4.705e-1, -2.550e-2, 1.782e-4, -7.669e-7, 2.471e-2, -1.171e-4, 1.052e-6, -1.634e-8, 3.328e-6,
     -1.086e-6, -1.051e-8, -6.475e-10, 1.695e-6, 3.157e-9, 4.063e-10, 3.089e-8, 1.831e-10,
     -1.865e-9},
    {3.737e3, 2.930e0, -4.675e-3, -1.389e-5, -1.799e1, 1.046e-1, -4.147e-4, 1.847e-7, -9.933e-2,
     3.516e-4, 5.109e-6, -7.138e-8, 2.610e-3, -1.189e-6, -1.643e-7, 1.537e-5, -4.272e-7, -1.618e-6},
    {-1.525e1, -1.566e-6, -2.278e-7, 2.169e-9, -8.080e-1, -1.339e-6, 2.047e-8, -2.717e-11,
     -1.334e-2, 6.332e-8, 2.373e-10, -2.183e-12, -7.293e-5, -1.764e-9, -2.442e-11, 1.006e-6,
     -7.662e-11, 1.140e-9}};

constexpr Fit kPropylene = {
    30.7031,
    32.7083,
    {1.018e3, -5.406e-1, -2.666e-3, 1.347e-5, 7.604e-1, -9.450e-3, 5.541e-5, -1.343e-7, -2.498e-3,
     2.700e-5, -4.018e-7, 3.376e-9, -1.550e-4, 2.829e-6, -7.175e-9, -1.131e-6, -2.221e-8, 2.342e-8},
    {6.837e-1, -3.045e-2, 2.525e-4, -1.399e-6, 3.328e-2, -3.984e-4, 4.332e-6, -1.860e-8, 5.453e-5,
     -8.600e-8, -1.593e-8, -4.465e-11, -3.900e-6, 1.054e-7, -1.589e-9, -1.587e-8, 4.475e-10,
     3.564e-9},
    {3.882e3, 2.699e0, -1.659e-3, -1.032e-5, -1.304e1, 5.070e-2, -4.752e-5, 1.522e-6, -1.598e-1,
     9.534e-5, 1.167e-5, -4.870e-8, 3.539e-4, 3.102e-5, -2.950e-7, 5.000e-5, -7.135e-7, -4.959e-7},
    {-1.325e1, -3.820e-5, 7.865e-7, -1.733e-9, -6.631e-1, 6.774e-6, -6.242e-8, -7.819e-10,
     -1.094e-2, 5.332e-8, -4.169e-9, 3.288e-11, -2.283e-4, -1.131e-8, 1.918e-10, -3.409e-6,
     8.035e-11, 1.465e-8}};

const Fit& fit_of(Glycol glycol) {
  return glycol == Glycol::ethylene ? kEthylene : kPropylene;
}

double polynomial(const Coefficients& a, const Fit& fit, double x, double t) {
  const double dx = x - fit.xm;
  const double dt = t - fit.tm;
  double f = 0.0;
  double xi = 1.0;
  std::size_t n = 0;
  for (const int terms : kTerms) {
    double tj = 1.0;
    for (int j = 0; j < terms; ++j, ++n) {
      f += a[n] * xi * tj;
      tj *= dt;
    }
    xi *= dx;
  }
  return f;
}

}  // namespace

GlycolMixture glycol_mixture(Glycol glycol, double fraction, double t) {
  const Fit& fit = fit_of(glycol);
  return {polynomial(fit.density, fit, fraction, t),
          std::exp(polynomial(fit.viscosity, fit, fraction, t)),
          polynomial(fit.specific_heat, fit, fraction, t)};
}

double glycol_freezing_point(Glycol glycol, double fraction) {
  // Melinder's freezing point depends on the fraction alone: its fit is evaluated at the
  // reference temperature, where the terms in t vanish.
  const Fit& fit = fit_of(glycol);
  return polynomial(fit.freezing, fit, fraction, fit.tm);
}

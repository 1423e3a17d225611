#include "base/arithmetic.h"

#include <cmath>

void raise_not_finite(double x) {
  throw ArithmeticError(std::isnan(x) ? kInvalidOperation : kOverflow);
}

double checked_div(double a, double b) {
  if (b == 0.0) {
    if (a == 0.0 || std::isnan(a)) throw ArithmeticError(kInvalidOperation);
    throw ArithmeticError(kDivisionByZero);
  }
  return checked(a / b);
}

double checked_sqrt(double x) {
  if (x < 0.0 || std::isnan(x)) throw ArithmeticError(kInvalidOperation);
  return checked(std::sqrt(x));
}

#include "base/arithmetic.h"

#include <cmath>

double checked(double x) {
  if (std::isnan(x)) throw ArithmeticError(kInvalidOperation);
  if (std::isinf(x)) throw ArithmeticError(kOverflow);
  return x;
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

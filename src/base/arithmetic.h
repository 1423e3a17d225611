// Floating-point faults of the program's computations. A division by zero, an
// invalid operation or an overflow raises ArithmeticError at the point of the
// fault; the platform shows its message and abandons the event handler, so no
// figure the program shows is ever infinite or not a number.
#pragma once

#include <cmath>
#include <stdexcept>
#include <string>

class ArithmeticError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* kDivisionByZero = "Divisione per zero in virgola mobile";
inline constexpr const char* kInvalidOperation = "Operazione in virgola mobile non valida";
inline constexpr const char* kOverflow = "Overflow in virgola mobile";

// Raises the ArithmeticError of a figure that is infinite or not a number.
[[noreturn]] void raise_not_finite(double x);
// Returns x, or raises ArithmeticError when x is infinite or not a number. Inline: the
// sizing of a circuit calls it several times a section.
inline double checked(double x) {
  if (!std::isfinite(x)) [[unlikely]]
    raise_not_finite(x);
  return x;
}
// a / b, raising ArithmeticError for b = 0 and for a result that overflows.
double checked_div(double a, double b);
// Square root, raising ArithmeticError for a negative argument.
double checked_sqrt(double x);

#pragma once

// Checked elementary operations for the distribution library (internal).
//
// Floating-point faults do not trap in C++. Where an arithmetic fault must
// reach the caller as an error, these helpers check the domain before the
// call, or the result after it, and raise EMathError naming the routine and
// the operation. Underflow is not a fault: a result that becomes 0 or a
// denormal is returned as it is.

#include <cmath>
#include <string>

#include "distrib_errors.h"
#include "distrib_numeric.h"

[[noreturn]] inline void Raise_math_error(const char* routine, const char* fault) {
    throw EMathError(std::string("Arithmetic fault in ") + routine + ": " + fault);
}

// Natural logarithm; 0 is a division by zero, a negative number or nan an
// invalid operation.
inline Extended Checked_ln(Extended x, const char* routine) {
    if (std::isnan(x)) Raise_math_error(routine, "logarithm of an undefined number");
    if (!(x > 0)) {
        Raise_math_error(routine, x == 0 ? "logarithm of zero" : "logarithm of a negative number");
    }
    if (std::isinf(x)) Raise_math_error(routine, "logarithm of an infinite number");
    return std::log(x);
}

inline Extended Checked_exp(Extended x, const char* routine) {
    if (std::isnan(x)) Raise_math_error(routine, "exponential of an undefined number");
    const Extended r = std::exp(x);
    if (std::isinf(r)) Raise_math_error(routine, "overflow in the exponential function");
    return r;
}

inline Extended Checked_sqrt(Extended x, const char* routine) {
    if (!(x >= 0)) Raise_math_error(routine, "square root of a negative number");
    return std::sqrt(x);
}

inline Extended Checked_divide(Extended numerator, Extended denominator, const char* routine) {
    if (denominator == 0) Raise_math_error(routine, "division by zero");
    return numerator / denominator;
}

// The result of a whole computation: overflow or an invalid operation
// somewhere inside shows up as a non-finite value here.
inline Extended Checked_result(Extended x, const char* routine) {
    if (std::isnan(x)) Raise_math_error(routine, "invalid operation");
    if (std::isinf(x)) Raise_math_error(routine, "overflow");
    return x;
}

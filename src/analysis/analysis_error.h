#pragma once

// The error that ends an analysis whose numbers cannot be reported: a
// result that is not a finite number (an overflow, a division by zero or
// an invalid operation somewhere in the computation). Floating-point
// faults do not trap, so the analysis checks its results and raises this
// instead of letting "nan" or "inf" reach a report; the command line
// raises it too for a result it cannot write. It names the quantity of the
// report; the distribution library, which knows nothing of the analysis,
// has its own EMathError for the faults inside a distribution.

#include <stdexcept>
#include <string>

#include "matrix_handling.h"

class EAnalysisError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raises EAnalysisError naming the quantity when value is NaN or infinite,
// or lies beyond the range of a double (rounded to a double it would be
// infinite).
// quantity is a phrase such as "the t value" or "the intercept".
void RequireFinite(Extended value, const std::string& quantity);

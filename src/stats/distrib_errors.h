#pragma once

// The two exception types of the distribution library.
//
// EArgumentError: a parameter outside its limits, a probability outside
// [0, 1], a bad argument of Incomplete_gamma, or a moment that does not
// exist. The message is the registered text of the check (none are
// registered, so it is empty) followed by the bound the value broke, e.g.
// "0", "1" or "2147483647".
//
// EMathError: an arithmetic fault (overflow, division by zero, invalid
// operation such as the logarithm of a negative number) or an iteration
// that can no longer end. Floating-point faults do not trap in C++, so the
// library checks domains and results itself and raises this instead of
// letting nan or inf reach a caller. It is the library's own error: the
// library sits below the analysis and knows nothing of the analysis's
// EAnalysisError, which names a quantity of the report instead.

#include <stdexcept>
#include <string>

class EArgumentError : public std::runtime_error {
public:
    explicit EArgumentError(const std::string& message) : std::runtime_error(message) {}
};

class EMathError : public std::runtime_error {
public:
    explicit EMathError(const std::string& message) : std::runtime_error(message) {}
};

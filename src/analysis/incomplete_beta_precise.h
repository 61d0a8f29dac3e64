#pragma once

// The regularized incomplete beta function to the precision of the long
// double format, for the analysis's own tails: the t distribution's p
// value and the top of the ladder of incomplete betas behind the
// non-central t at a fixed point. The distribution library's
// Incomplete_beta stops its continued fraction at a relative 5e-12 and
// takes six-term log-gammas; this one runs the fraction to the last bit
// and takes the log-gammas from Log_gamma_precise.

#include "extended.h"

// I_x(a, b) for 0 <= x <= 1 and a, b > 0. Both x and 1 - x are passed, so
// that a caller who forms them as separate quotients (n / (n + t^2) and
// t^2 / (n + t^2)) keeps the relative precision of each; they must add up
// to 1. Accurate to a relative few 1e-17 wherever the result is above the
// smallest normal long double.
Extended IncompleteBetaPrecise(Extended x, Extended oneMinusX, Extended a, Extended b);

// ln B(a, b) = ln Gamma(a) + ln Gamma(b) - ln Gamma(a + b) for a, b > 0,
// without the cancellation of two large log-gammas.
Extended LogBetaPrecise(Extended a, Extended b);

#pragma once

// Student's t distribution function for whole-number degrees of freedom in
// closed form (the finite trigonometric series of Abramowitz and Stegun
// 26.7.3/26.7.4). Intermediates are double precision, and 2/pi is the
// nine-decimal constant 0.636619772 used as written, which leaves the
// result for odd n up to about 3e-10 below the exact value.

#include "extended.h"

// P(T <= x) for a t variable with n >= 1 degrees of freedom.
double StudentTCdf(int n, double x);

// P(T > x) for x >= 0 and n >= 1 degrees of freedom, computed as the tail
// itself, I_w(n/2, 1/2) / 2 with w = n / (n + x^2), rather than as
// 1 - P(T <= x): a far tail keeps its relative precision (a few 1e-17,
// wherever the tail is above the smallest normal long double) instead of
// drowning in the rounding of a value next to 1.
Extended StudentTUpperTail(int n, Extended x);

// The one-tailed p value of |t| on n degrees of freedom: the directly
// computed tail, for every n. (StudentTCdf, the same function in closed
// form, rounds to an absolute 1e-16 and worse, which leaves a small tail
// few right digits.)
Extended OneTailedProbability(int n, Extended t);

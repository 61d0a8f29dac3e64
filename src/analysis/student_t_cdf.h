#pragma once

// Student's t distribution function for whole-number degrees of freedom in
// closed form (the finite trigonometric series of Abramowitz and Stegun
// 26.7.3/26.7.4). Intermediates are double precision, and 2/pi is the
// nine-decimal constant 0.636619772 used as written, which leaves the
// result for odd n up to about 3e-10 below the exact value.

// P(T <= x) for a t variable with n >= 1 degrees of freedom.
double StudentTCdf(int n, double x);

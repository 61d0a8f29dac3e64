#pragma once

// The standard normal distribution function and its inverse, to the full
// precision of the long double format, tails included.

#include "extended.h"

// Phi(x) = erfc(-x / sqrt 2) / 2. For negative x this is the lower tail
// itself, not 1 minus the upper one, so a far tail keeps its relative
// precision: Phi(-40) is 3.7e-350, not 0.
Extended NormalCdf(Extended x);

// The x with Phi(x) = q, for 0 < q < 1; minus and plus infinity for 0 and
// 1. Accurate to a few units in the last place of x.
Extended NormalQuantile(Extended q);

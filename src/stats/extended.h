#pragma once

// The real type of the distribution library, the matrix routines and the
// analysis: the x87 80-bit extended format, whose 64-bit significand the
// tolerances of the numeric routines (5e-12 and tighter) assume.

#include <limits>

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "Extended must be the 80-bit x87 format with a 64-bit significand");

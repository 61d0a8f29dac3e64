#pragma once

// printf-style number texts that ignore the C locale: the decimal
// separator is always a full stop. std::to_chars is exact and locale-free.

#include <string>

// Like "%1.<decimals>f": fixed notation, the given number of decimals.
std::string FormatFixed(double value, int decimals);

// Like "%1.<precision>g": the shorter of fixed and exponent notation with
// the given number of significant digits, trailing zeros removed.
std::string FormatGeneral(double value, int precision);

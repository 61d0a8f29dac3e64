#pragma once

// Numbers and strings as the machine-readable outputs write them.

#include <string>
#include <string_view>

#include "matrix_handling.h"

// value with 17 significant digits in the shortest of fixed and exponent
// notation ("%.17Lg" without its locale dependence): 50, 0.35, -1.25e-07.
// Throws EAnalysisError for infinities and NaN, naming what: the analysis
// refuses such results itself, and this guards the last step, so that
// "nan" or "inf" never reaches an output.
std::string FormatNumber(Extended value, std::string_view what);

// text as a JSON string, in double quotes: quotes and backslashes
// escaped, control characters (C0, DEL and C1) written as \b, \f, \n, \r,
// \t or \u00XX, every other well-formed UTF-8 sequence passed through
// unchanged, and each ill-formed part (a name in another encoding) made
// one U+FFFD, so that every JSON reader accepts the text.
std::string JsonString(std::string_view text);

#pragma once

// printf-style formatting of report lines that does not depend on the
// C locale: the decimal separator is always a full stop, whatever
// setlocale() the program (or Qt) has made. Numbers are converted with
// std::to_chars, which is exact and locale-free, and padded by hand.

#include <initializer_list>
#include <string>
#include <string_view>

#include "matrix_handling.h"

// Formats pattern with values, in order. Understood conversions:
//   %<w>.<p>f  fixed notation with p decimals, right-aligned in at least w
//              characters (w and p optional; p defaults to 6);
//   %<w>d, %<w>D  the value rounded to a whole number, right-aligned in at
//              least w characters (D is the same as d);
//   %%         one percent sign.
// Every other character is copied as it stands. A value that is NaN or
// infinite raises EAnalysisError; a malformed pattern or a count of
// values that does not match the pattern raises std::logic_error.
std::string FormatText(std::string_view pattern, std::initializer_list<Extended> values = {});

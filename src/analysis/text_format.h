#pragma once

// printf-style formatting of report lines that does not depend on the
// C locale: the decimal separator is always a full stop, whatever
// setlocale() the program (or Qt) has made. Numbers are converted with
// FormatFixed (decimal_text.h), which is exact and locale-free, and padded
// by hand.

#include <cstddef>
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

// The number of characters in a UTF-8 text: every byte except the
// continuation bytes 0x80 to 0xBF starts one. Names are padded by this
// count, so that "Müller" takes six columns of a report, not seven. A
// byte of another 8-bit code page (0xC0 and above on its own) still counts
// as one character.
std::size_t CharacterCount(std::string_view text);

// text followed by blanks up to width characters (as CharacterCount counts
// them); a text of width characters or more is returned unchanged.
std::string PadToCharacters(const std::string& text, std::size_t width);

#pragma once

// Numbers as decimal text, the same in every C locale: the decimal
// separator is always a full stop. One formatter per notation and the one
// reader of the usual decimal notation, for every layer of the program.
// (The worksheet's own key rules for typed numbers, with blanks anywhere
// and a comma as separator, are a different notation; they live with the
// input rules.)
//
// std::to_chars and std::from_chars never consult the locale and are
// exact: a value is formatted from its exact binary value and read as the
// nearest double.

#include <optional>
#include <string>
#include <string_view>

// Like "%1.<decimals>Lf": fixed notation with the given number of
// decimals, however many integer digits the value needs. Infinities and
// NaN come out as "inf", "-inf" and "nan"; callers that must not show
// them check first.
std::string FormatFixed(long double value, int decimals);

// Like "%1.<precision>Lg": the shorter of fixed and exponent notation with
// the given number of significant digits, trailing zeros removed
// (0.35, 20, 1e+06, -1.25e-07).
std::string FormatGeneral(long double value, int precision);

// The usual decimal notation, the whole text and nothing else: an
// optional sign, digits with an optional full stop (at least one digit in
// all, so "5." and ".5" are numbers), an optional exponent ("e" or "E",
// an optional sign, digits). Blanks, commas, "inf", "nan", hexadecimal
// forms and values beyond the range of a double give nothing.
std::optional<double> ReadDecimalNumber(std::string_view text);

// Why ReadDecimalNumber gives nothing for a text: not in the notation (or
// longer than it allows), or a number beyond the range of a double, too
// large (1e400) or too small to store (1e-400; such a text is not read as
// 0, since it was meant as a number that is not 0).
enum class DecimalFault { NotANumber, TooLarge, TooSmall };
DecimalFault WhyNotDecimalNumber(std::string_view text);

#include "number_format.h"

#include <charconv>
#include <stdexcept>

namespace {

std::string ToChars(double value, std::chars_format format, int precision) {
    // Fixed notation of the largest double needs about 310 digits before
    // the point; 400 leaves room for the decimals and the sign.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    if (result.ec != std::errc()) throw std::length_error("number too long to format");
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string FormatFixed(double value, int decimals) {
    return ToChars(value, std::chars_format::fixed, decimals);
}

std::string FormatGeneral(double value, int precision) {
    return ToChars(value, std::chars_format::general, precision);
}

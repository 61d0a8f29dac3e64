#include "decimal_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace {

std::string ToChars(long double value, std::chars_format format, int precision) {
    char buffer[128];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    if (result.ec == std::errc()) return std::string(buffer, result.ptr);
    // Fixed notation of a large value (beyond about 1e120) needs more room:
    // the largest long double has 4933 integer digits.
    std::string big(6000, '\0');
    const auto wide = std::to_chars(big.data(), big.data() + big.size(), value, format, precision);
    big.resize(static_cast<std::size_t>(wide.ptr - big.data()));
    return big;
}

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

}  // namespace

std::string FormatFixed(long double value, int decimals) {
    return ToChars(value, std::chars_format::fixed, decimals);
}

std::string FormatGeneral(long double value, int precision) {
    return ToChars(value, std::chars_format::general, precision);
}

std::optional<double> ReadDecimalNumber(std::string_view text) {
    // The notation is checked first: std::from_chars would also take
    // "inf" and "nan", and it refuses a leading "+".
    std::size_t i = 0;
    const std::size_t n = text.size();
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t mantissaStart = i;
    // Passes over a run of digits and tells how many there were.
    const auto skipDigits = [&]() {
        const std::size_t start = i;
        while (i < n && IsDigit(text[i])) ++i;
        return i - start;
    };
    std::size_t digits = skipDigits();
    if (i < n && text[i] == '.') {
        ++i;
        digits += skipDigits();
    }
    if (digits == 0) return std::nullopt;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        if (skipDigits() == 0) return std::nullopt;
    }
    if (i != n) return std::nullopt;

    double magnitude = 0.0;
    const char* first = text.data() + mantissaStart;
    const char* last = text.data() + n;
    const auto result = std::from_chars(first, last, magnitude, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(magnitude))
        return std::nullopt;
    return negative ? -magnitude : magnitude;
}

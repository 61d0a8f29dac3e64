#include "decimal_text.h"

#include <algorithm>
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

namespace {

// Where the parts of a text in the usual decimal notation begin; nothing
// when the text is not in that notation.
struct DecimalParts {
    bool Negative = false;
    std::size_t MantissaStart = 0;
    std::size_t ExponentStart = 0;  // after the "e"; text size when there is none
};

std::optional<DecimalParts> SplitDecimal(std::string_view text) {
    // The notation is checked first: std::from_chars would also take
    // "inf" and "nan", and it refuses a leading "+".
    DecimalParts parts;
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        parts.Negative = text[i] == '-';
        ++i;
    }
    parts.MantissaStart = i;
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
    parts.ExponentStart = n;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        parts.ExponentStart = i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        if (skipDigits() == 0) return std::nullopt;
    }
    if (i != n) return std::nullopt;
    return parts;
}

}  // namespace

std::optional<double> ReadDecimalNumber(std::string_view text) {
    const std::optional<DecimalParts> parts = SplitDecimal(text);
    if (!parts) return std::nullopt;
    double magnitude = 0.0;
    const char* first = text.data() + parts->MantissaStart;
    const char* last = text.data() + text.size();
    const auto result = std::from_chars(first, last, magnitude, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(magnitude))
        return std::nullopt;
    return parts->Negative ? -magnitude : magnitude;
}

DecimalFault WhyNotDecimalNumber(std::string_view text) {
    const std::optional<DecimalParts> parts = SplitDecimal(text);
    if (!parts) return DecimalFault::NotANumber;
    // In the notation, yet beyond a double: the power of ten of the first
    // significant digit, with the exponent, says which end was passed.
    const std::size_t mantissaEnd =
        parts->ExponentStart == text.size() ? text.size() : parts->ExponentStart - 1;
    const std::string_view mantissa =
        text.substr(parts->MantissaStart, mantissaEnd - parts->MantissaStart);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::string_view whole = mantissa.substr(0, point);
    const std::string_view fraction = mantissa.substr(std::min(point + 1, mantissa.size()));
    long long power = 0;
    if (const std::size_t first = whole.find_first_not_of('0'); first != std::string_view::npos) {
        power = static_cast<long long>(whole.size() - first) - 1;
    } else if (const std::size_t next = fraction.find_first_not_of('0');
               next != std::string_view::npos) {
        power = -static_cast<long long>(next) - 1;
    } else {
        return DecimalFault::NotANumber;  // zero is never out of range
    }
    long long exponent = 0;
    if (parts->ExponentStart < text.size()) {
        std::size_t i = parts->ExponentStart;
        const bool negative = text[i] == '-';
        if (text[i] == '+' || text[i] == '-') ++i;
        for (; i < text.size(); ++i) {
            exponent = 10 * exponent + (text[i] - '0');
            if (exponent > 1000000000LL) break;  // far beyond either end
        }
        if (negative) exponent = -exponent;
    }
    return power + exponent >= 0 ? DecimalFault::TooLarge : DecimalFault::TooSmall;
}

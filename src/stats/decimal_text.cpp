#include "decimal_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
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

#ifdef __SIZEOF_INT128__
#define VORNEX_QUICK_SEVENTEEN_DIGITS 1
#endif

#if VORNEX_QUICK_SEVENTEEN_DIGITS
namespace {

using Uint64 = std::uint64_t;
__extension__ typedef unsigned __int128 Uint128;

constexpr Uint64 kPowersOfTen[18] = {1ULL,
                                     10ULL,
                                     100ULL,
                                     1000ULL,
                                     10000ULL,
                                     100000ULL,
                                     1000000ULL,
                                     10000000ULL,
                                     100000000ULL,
                                     1000000000ULL,
                                     10000000000ULL,
                                     100000000000ULL,
                                     1000000000000ULL,
                                     10000000000000ULL,
                                     100000000000000ULL,
                                     1000000000000000ULL,
                                     10000000000000000ULL,
                                     100000000000000000ULL};

// m 10^n as little-endian 64-bit words, for n up to 46 (below 2^217).
struct WideInteger {
    Uint64 Words[5] = {0, 0, 0, 0, 0};
};

WideInteger TimesPowerOfTen(Uint64 m, int n) {
    WideInteger w;
    w.Words[0] = m;
    int used = 1;
    while (n > 0) {
        const int step = n > 17 ? 17 : n;
        Uint128 carry = 0;
        for (int i = 0; i < used; ++i) {
            const Uint128 product = static_cast<Uint128>(w.Words[i]) * kPowersOfTen[step] + carry;
            w.Words[i] = static_cast<Uint64>(product);
            carry = product >> 64;
        }
        if (carry != 0) w.Words[used++] = static_cast<Uint64>(carry);
        n -= step;
    }
    return w;
}

// floor(w / 2^shift) for 1 <= shift <= 255, where that fits 64 bits, and
// where the remainder lies against half of 2^shift: -1 below, 0 exactly
// at it, 1 above.
Uint64 ShiftedDown(const WideInteger& w, int shift, int& remainder) {
    const int word = shift / 64;
    const int bit = shift % 64;
    const Uint64 quotient =
        bit == 0 ? w.Words[word] : (w.Words[word] >> bit) | (w.Words[word + 1] << (64 - bit));
    const int half = shift - 1;
    const bool halfBit = ((w.Words[half / 64] >> (half % 64)) & 1) != 0;
    bool below = half % 64 != 0 && (w.Words[half / 64] & ((Uint64{1} << (half % 64)) - 1)) != 0;
    for (int i = 0; i < half / 64; ++i) below = below || w.Words[i] != 0;
    remainder = !halfBit ? -1 : (below ? 1 : 0);
    return quotient;
}

// "%.17Lg" of glibc for 1e-30 <= |value| < 1e17, the range of nearly every
// number the program writes, from the exact binary value: the value's 64-bit
// significand times 10^(16 - k), k its decimal exponent, shifted down by its
// binary exponent, then rounded half to even as printf rounds. Nothing
// comes back outside that range.
std::optional<std::string> GeneralSeventeenDigits(long double value) {
    const long double magnitude = std::fabs(value);
    if (!(magnitude >= 1e-30L && magnitude < 1e17L)) return std::nullopt;
    static_assert(std::numeric_limits<long double>::digits == 64, "the x87 80-bit format");
    // Its bytes: the 64-bit significand with its leading bit, then the
    // sign and the 15-bit biased exponent.
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &magnitude, sizeof bytes);
    Uint64 significand = 0;
    std::memcpy(&significand, bytes, sizeof significand);
    const int exponent = ((bytes[8] | (bytes[9] << 8)) & 0x7FFF) - 16382;  // value = m 2^(e - 64)
    const int shift = 64 - exponent;
    // log10 of the value lies in [(e - 1) log10 2, e log10 2).
    int k = static_cast<int>(std::floor((exponent - 1) * 0.30102999566398119521));
    Uint64 digits = 0;
    int remainder = 0;
    for (;;) {
        if (16 - k < 0) return std::nullopt;
        digits = ShiftedDown(TimesPowerOfTen(significand, 16 - k), shift, remainder);
        if (digits >= kPowersOfTen[17]) {
            ++k;
        } else if (digits < kPowersOfTen[16]) {
            --k;
        } else {
            break;
        }
    }
    if (remainder > 0 || (remainder == 0 && (digits & 1) != 0)) ++digits;
    if (digits == kPowersOfTen[17]) {
        digits = kPowersOfTen[16];
        ++k;
    }
    char text[17];
    for (int i = 16; i >= 0; --i) {
        text[i] = static_cast<char>('0' + digits % 10);
        digits /= 10;
    }
    int used = 17;
    while (used > 1 && text[used - 1] == '0') --used;  // %g drops trailing zeros

    std::string out;
    out.reserve(26);
    if (std::signbit(value)) out += '-';
    if (k < -4 || k >= 17) {
        out += text[0];
        if (used > 1) {
            out += '.';
            out.append(text + 1, static_cast<std::size_t>(used - 1));
        }
        const int size = k < 0 ? -k : k;
        out += 'e';
        out += k < 0 ? '-' : '+';
        out += static_cast<char>('0' + size / 10);
        out += static_cast<char>('0' + size % 10);
    } else if (k >= 0) {
        const int integer = k + 1;
        out.append(text, static_cast<std::size_t>(std::min(integer, used)));
        if (used < integer) out.append(static_cast<std::size_t>(integer - used), '0');
        if (used > integer) {
            out += '.';
            out.append(text + integer, static_cast<std::size_t>(used - integer));
        }
    } else {
        out += "0.";
        out.append(static_cast<std::size_t>(-k - 1), '0');
        out.append(text, static_cast<std::size_t>(used));
    }
    return out;
}

}  // namespace
#endif

std::string FormatGeneral(long double value, int precision) {
#if VORNEX_QUICK_SEVENTEEN_DIGITS
    // The library's long double conversion goes through printf; 17 digits,
    // which every machine-readable output writes, have a quicker way (where
    // the compiler has 128-bit integers).
    if (precision == 17) {
        if (std::optional<std::string> text = GeneralSeventeenDigits(value)) return *text;
    }
#endif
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

// Locale-free decimal text: the formatters compared with the C library's
// printf in the "C" locale (the reference) and checked for a full stop
// under a comma-decimal locale; the reader of the decimal notation checked
// on a table of texts whose values are exact.

#include "decimal_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// "%1.<decimals>Lf" and "%1.<precision>Lg" by the C library.
std::string PrintfFixed(long double value, int decimals) {
    char buffer[6000];
    std::snprintf(buffer, sizeof buffer, "%1.*Lf", decimals, value);
    return buffer;
}

std::string PrintfGeneral(long double value, int precision) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%1.*Lg", precision, value);
    return buffer;
}

const long double kValues[] = {0.0L,      -0.0L,     0.5L,
                               0.4567L,   -0.2344L,  0.0005L,
                               0.0015L,   1.0L,      20.0L,
                               2.5L,      -1.0L,     1234567.0L,
                               1e7L,      123456.5L, 1e-5L,
                               1e300L,    -3.14159L, 0.125L,
                               999999.5L, 1e-7L,     12.345678901234567890L,
                               1e150L,    1e4000L,   std::numeric_limits<long double>::max()};

TEST(DecimalText, FormattersMatchPrintfInTheCLocale) {
    // Reference: glibc printf, exact decimal conversion, C locale.
    for (const long double v : kValues) {
        for (const int decimals : {0, 3, 5, 12})
            EXPECT_EQ(FormatFixed(v, decimals), PrintfFixed(v, decimals))
                << static_cast<double>(v) << " with " << decimals << " decimals";
        for (const int precision : {6, 17})
            EXPECT_EQ(FormatGeneral(v, precision), PrintfGeneral(v, precision))
                << static_cast<double>(v) << " with " << precision << " digits";
    }
}

TEST(DecimalText, SeventeenDigitsMatchPrintfOnALargeTable) {
    // Reference: glibc's "%.17Lg" (exact conversion, ties to even), in the C
    // locale, on a million long doubles of every magnitude from 1e-40 to
    // 1e20 with random 64-bit significands, on both sides of every power
    // of ten and of the range the quick conversion serves (1e-30 to 1e17),
    // on whole numbers and on values whose 18th digit is an exact tie.
    std::mt19937_64 random(20261217);
    std::vector<long double> values;
    for (int i = 0; i < 1000000; ++i) {
        const auto significand = static_cast<long double>(random() | (std::uint64_t{1} << 63));
        const int exponent = static_cast<int>(random() % 200) - 133 - 64;  // 2^-133 to 2^67
        const long double v = std::ldexp(significand, exponent);
        values.push_back((random() & 1) != 0 ? -v : v);
    }
    for (int k = -31; k <= 18; ++k) {
        const long double power = std::pow(10.0L, static_cast<long double>(k));
        for (const long double v :
             {power, std::nextafter(power, 0.0L), std::nextafter(power, 2 * power)})
            values.push_back(v);
    }
    for (std::int64_t i = 0; i < 2000; ++i) {
        values.push_back(static_cast<long double>(i));
        values.push_back(static_cast<long double>(i) / 8);
        // 18 digits ending in 5: a tie at the 17th digit, each way.
        values.push_back(static_cast<long double>(100000000000000005LL + 10 * i));
        values.push_back(static_cast<long double>(100000000000000005LL + 10 * i) / 1000);
    }
    int mismatches = 0;
    for (const long double v : values) {
        const std::string expected = PrintfGeneral(v, 17);
        if (FormatGeneral(v, 17) != expected && ++mismatches <= 10)
            ADD_FAILURE() << expected << " came out as " << FormatGeneral(v, 17);
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(DecimalText, DoublesFormatAsTheirExactValue) {
    // A double widened to long double keeps its exact value, so "%1.3f" of
    // the double and of its widening agree.
    for (const double v : {0.0005, 0.0015, 2.675, -0.2345, 1e300}) {
        char buffer[512];
        std::snprintf(buffer, sizeof buffer, "%1.3f", v);
        EXPECT_EQ(FormatFixed(v, 3), buffer) << v;
    }
}

TEST(DecimalText, FullStopUnderACommaLocale) {
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 not available";
    const std::string fixed = FormatFixed(0.5, 3);
    const std::string general = FormatGeneral(20.5, 6);
    const std::optional<double> read = ReadDecimalNumber("0.25");
    const std::string printed = PrintfFixed(0.5L, 3);
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(printed, "0,500");  // the locale is really active
    EXPECT_EQ(fixed, "0.500");
    EXPECT_EQ(general, "20.5");
    EXPECT_EQ(read, 0.25);
}

TEST(DecimalText, ReaderTakesTheDecimalNotationOnly) {
    struct Case {
        const char* text;
        bool valid;
        double value;  // exact: each is the double nearest the decimal text
    } cases[] = {
        {"1", true, 1.0},      {"-0.5", true, -0.5}, {"+2", true, 2.0},
        {"1.", true, 1.0},     {".5", true, 0.5},    {"0.457", true, 0.457},
        {"1e3", true, 1000.0}, {"1E-2", true, 0.01}, {"-2.5e+1", true, -25.0},
        {"007", true, 7.0},    {"", false, 0},       {"-", false, 0},
        {".", false, 0},       {"abc", false, 0},    {"1,5", false, 0},
        {"1.2.3", false, 0},   {"--1", false, 0},    {"+-1", false, 0},
        {"1e", false, 0},      {"1e+", false, 0},    {"e5", false, 0},
        {"inf", false, 0},     {"nan", false, 0},    {"-infinity", false, 0},
        {"0x10", false, 0},    {"1e400", false, 0},  {"1d", false, 0},
        {"1 ", false, 0},      {" 1", false, 0},     {"1e-400", false, 0},
    };
    for (const Case& c : cases) {
        const std::optional<double> value = ReadDecimalNumber(c.text);
        EXPECT_EQ(value.has_value(), c.valid) << c.text;
        if (c.valid && value) {
            EXPECT_EQ(*value, c.value) << c.text;
        }
    }
}

TEST(DecimalText, WhatIsFormattedReadsBack) {
    // Seventeen significant digits identify every double.
    for (const double v : {0.1, -1.0 / 3.0, 6.02214076e23, 5e-324, 1.7976931348623157e308})
        EXPECT_EQ(ReadDecimalNumber(FormatGeneral(v, 17)), v) << v;
}

}  // namespace

namespace {

// Texts the reader refuses, and why. The ends of a double's range: the
// largest finite value is about 1.8e308, the smallest subnormal 4.9e-324
// (below half of it a text rounds to 0 and is refused).
TEST(DecimalText, ARefusedTextIsNotANumberOrBeyondEitherEndOfTheRange) {
    struct Case {
        const char* text;
        DecimalFault why;
    } cases[] = {
        {"abc", DecimalFault::NotANumber},
        {"", DecimalFault::NotANumber},
        {"1,5", DecimalFault::NotANumber},
        {"inf", DecimalFault::NotANumber},
        {"1e", DecimalFault::NotANumber},
        {"-0.4\x1a"
         "00",
         DecimalFault::NotANumber},
        {"1e400", DecimalFault::TooLarge},
        {"-1e309", DecimalFault::TooLarge},
        {"0.01e311", DecimalFault::TooLarge},
        {"200000000000e300", DecimalFault::TooLarge},
        {"1e-400", DecimalFault::TooSmall},
        {"-2e-324", DecimalFault::TooSmall},
        {"0.00001e-320", DecimalFault::TooSmall},
        {"100e-326", DecimalFault::TooSmall},
        {"1e-99999999999999999999", DecimalFault::TooSmall},
        {"1e+99999999999999999999", DecimalFault::TooLarge},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(ReadDecimalNumber(c.text).has_value()) << c.text;
        EXPECT_EQ(WhyNotDecimalNumber(c.text), c.why) << c.text;
    }
    // Subnormal values are still numbers.
    EXPECT_EQ(ReadDecimalNumber("1e-310"), 1e-310);
    EXPECT_EQ(ReadDecimalNumber("4.9e-324"), std::numeric_limits<double>::denorm_min());
}

}  // namespace

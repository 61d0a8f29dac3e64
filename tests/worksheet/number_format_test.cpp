// Locale-free "%1.<n>f" and "%1.<n>g": compared with the C library's
// printf in the "C" locale (the reference) and checked for a full stop
// under a comma-decimal locale.

#include "number_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

namespace {

std::string PrintfFixed3(double value) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%1.3f", value);
    return buffer;
}

std::string PrintfGeneral6(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%1.6g", value);
    return buffer;
}

const double kValues[] = {0.0,  -0.0,  0.5,      0.4567, -0.2344, 0.0005, 0.0015,
                          1.0,  20.0,  2.5,      -1.0,   1234567, 1e7,    123456.5,
                          1e-5, 1e300, -3.14159, 0.125,  999999.5};

TEST(NumberFormat, MatchesPrintfInTheCLocale) {
    // Reference: glibc printf, exact decimal conversion, C locale.
    for (double v : kValues) {
        EXPECT_EQ(FormatFixed(v, 3), PrintfFixed3(v)) << v;
        EXPECT_EQ(FormatGeneral(v, 6), PrintfGeneral6(v)) << v;
    }
}

TEST(NumberFormat, FullStopUnderACommaLocale) {
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 not available";
    const std::string fixed = FormatFixed(0.5, 3);
    const std::string general = FormatGeneral(20.5, 6);
    const std::string printed = PrintfFixed3(0.5);
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(printed, "0,500");  // the locale is really active
    EXPECT_EQ(fixed, "0.500");
    EXPECT_EQ(general, "20.5");
}

}  // namespace

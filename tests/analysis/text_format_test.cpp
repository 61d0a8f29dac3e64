// Tests of the locale-independent report formatter. The reference is the
// C library's own snprintf under the "C" locale (the behaviour the report
// formats are written for); the formatter must agree with it byte for
// byte, and must keep the full stop when a comma-decimal locale is active.

#include "text_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>

#include "analysis_error.h"

namespace {

// The patterns come from the table below, so the usual check of a literal
// format string does not apply here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
std::string CReference(const char* pattern, long double value) {
    const int size = std::snprintf(nullptr, 0, pattern, value);
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), pattern, value);
    text.pop_back();
    return text;
}
#pragma GCC diagnostic pop

// Patterns of the report with their C-library spelling (L for long double).
struct PatternCase {
    const char* pattern;
    const char* cPattern;
};

const PatternCase kPatterns[] = {
    {"%21.3f", "%21.3Lf"}, {"%13.3f", "%13.3Lf"}, {"%11.3f", "%11.3Lf"}, {"%11.4f", "%11.4Lf"},
    {"%7.4f", "%7.4Lf"},   {"%3.4f", "%3.4Lf"},   {"%2.3f", "%2.3Lf"},   {"%3.3f", "%3.3Lf"},
    {"%1.6f", "%1.6Lf"},   {"%1.4f", "%1.4Lf"},   {"%2.0f", "%2.0Lf"},
};

const long double kValues[] = {
    0.0L,   -0.0L,        0.5L,   1.0L / 3.0L, -2.0L / 3.0L,        0.0005L, -0.00049L,
    2.5L,   3.5L,         0.125L, 0.0625L,     99.99995L,           -7.35L,  1e22L,
    -1e22L, 123456.7891L, 0.975L, 1e-30L,      12345678901234567.0L};

TEST(FormatText, AgreesWithTheCLibraryOnEveryReportFormat) {
    ASSERT_NE(std::setlocale(LC_NUMERIC, "C"), nullptr);
    for (const auto& p : kPatterns)
        for (long double v : kValues)
            EXPECT_EQ(FormatText(p.pattern, {v}), CReference(p.cPattern, v))
                << p.pattern << " with " << static_cast<double>(v);
}

TEST(FormatText, WholeNumbersLiteralTextAndPercentSigns) {
    // Hand-derived: "%3D" right-aligns in three characters, a wider number
    // is printed whole, "%%" is one percent sign.
    EXPECT_EQ(FormatText("k =%3D.", {5}), "k =  5.");
    EXPECT_EQ(FormatText("%3D", {1000}), "1000");
    EXPECT_EQ(FormatText("%3d", {-4}), " -4");
    EXPECT_EQ(FormatText("%1.6f%%", {12.5L}), "12.500000%");
    EXPECT_EQ(FormatText(" 95%% CI = %3.3f  to  %3.3f)", {-1.5L, 2.25L}),
              " 95% CI = -1.500  to  2.250)");
    EXPECT_EQ(FormatText("no conversions"), "no conversions");
}

TEST(FormatText, KeepsTheFullStopUnderACommaLocale) {
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 missing";
    // The C library itself now writes a comma, so the test is live.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", 0.5);
    const std::string cLibrary = buffer;
    const std::string formatted = FormatText("%7.4f|%1.6f%%", {3.25L, 0.125L});
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(cLibrary, "0,5");
    EXPECT_EQ(formatted, " 3.2500|0.125000%");
}

TEST(FormatText, RefusesNumbersThatAreNotFinite) {
    const long double bad[] = {std::numeric_limits<long double>::quiet_NaN(),
                               std::numeric_limits<long double>::infinity(),
                               -std::numeric_limits<long double>::infinity()};
    for (long double v : bad) {
        EXPECT_THROW(FormatText("%7.4f", {v}), EAnalysisError);
        EXPECT_THROW(FormatText("%3D", {v}), EAnalysisError);
    }
}

TEST(FormatText, PrintsTheLargestNumbersWhole) {
    const char* const kWide = "%21.3Lf";
    const char* const kNarrow = "%1.4Lf";
    // 1e200 has 201 integer digits, beyond the first conversion buffer.
    const std::string text = FormatText("%21.3f", {1e200L});
    EXPECT_EQ(text, CReference(kWide, 1e200L));
    EXPECT_EQ(text.size(), 205u);
    const long double largest = std::numeric_limits<long double>::max();
    EXPECT_EQ(FormatText("%1.4f", {largest}), CReference(kNarrow, largest));
}

TEST(FormatText, RejectsPatternsThatDoNotMatchTheValues) {
    EXPECT_THROW(FormatText("%7.4f %7.4f", {1.0L}), std::logic_error);
    EXPECT_THROW(FormatText("%7.4f", {1.0L, 2.0L}), std::logic_error);
    EXPECT_THROW(FormatText("%7.4x", {1.0L}), std::logic_error);
    EXPECT_THROW(FormatText("%7.", {1.0L}), std::logic_error);
}

}  // namespace

// Tests of the closed-form Student t distribution function. References:
// the closed forms for n = 1 (Cauchy, 1/2 + arctan(x)/pi) and n = 2
// ((1 + x / sqrt(x^2 + 2)) / 2), and Boost.Math's students_t for the rest.
// The upper tail and the one-tailed p value against Boost's complement.
// For odd n the routine uses 2/pi = 0.636619772 (nine decimals, as in the
// established program), which puts its value up to about
// (pi/2)(2/pi - 0.636619772)/2 = 2.9e-10 below the exact one; even n use
// no such constant and agree to rounding.

#include "student_t_cdf.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <numbers>

namespace {

constexpr double kOddConstantError = 3e-10;  // bound derived above
constexpr double kRounding = 1e-13;          // double rounding over at most ~500 terms

TEST(StudentTCdf, OneDegreeOfFreedomAtOneIsJustBelowThreeQuarters) {
    // Exact value 0.75 (Cauchy at 1); the nine-decimal constant gives
    // 0.5 + (pi/4)(0.636619772)/2 = 0.7499999999, about 9e-11 less.
    const double value = StudentTCdf(1, 1.0);
    EXPECT_NEAR(value, 0.75, 2e-10);
    EXPECT_LT(value, 0.75);
}

TEST(StudentTCdf, MatchesTheCauchyAndTwoDegreeClosedForms) {
    const double xs[] = {-50.0, -3.0, -1.0, -0.2, 0.0, 0.3, 1.0, 2.5, 12.0, 1e4};
    for (double x : xs) {
        // n = 1: 1/2 + arctan(x)/pi, exact constant, so the odd-n bound.
        EXPECT_NEAR(StudentTCdf(1, x), 0.5 + std::atan(x) / std::numbers::pi, kOddConstantError)
            << x;
        // n = 2: (1 + x/sqrt(x^2 + 2))/2, no constant involved.
        EXPECT_NEAR(StudentTCdf(2, x), (1 + x / std::sqrt(x * x + 2)) / 2, kRounding) << x;
    }
}

TEST(StudentTCdf, AgreesWithBoostForSmallAndLargeDegreesOfFreedom) {
    const int dfs[] = {1, 2, 3, 4, 5, 6, 7, 10, 11, 29, 30, 99, 100, 501, 994};
    const double xs[] = {-8.0, -2.5, -1.0, -0.01, 0.0, 0.4, 1.7, 3.3, 6.0, 40.0};
    for (int n : dfs) {
        const boost::math::students_t_distribution<double> reference(n);
        const double tolerance = (n % 2 == 1) ? kOddConstantError : kRounding;
        for (double x : xs)
            EXPECT_NEAR(StudentTCdf(n, x), boost::math::cdf(reference, x), tolerance)
                << "n = " << n << ", x = " << x;
    }
}

TEST(StudentTCdf, IsSymmetricAboutZero) {
    // F(-x) = 1 - F(x): the series is odd in theta, so the two agree to rounding.
    for (int n : {1, 2, 5, 8, 37})
        for (double x : {0.5, 1.96, 4.0})
            EXPECT_NEAR(StudentTCdf(n, -x), 1 - StudentTCdf(n, x), 1e-15) << n << " " << x;
    EXPECT_EQ(StudentTCdf(7, 0.0), 0.5);
}

// ---------------------------------------------------------------------------
// The upper tail computed as a tail, and the one-tailed p value.

TEST(StudentTUpperTail, AgreesWithBoostFarIntoTheTail) {
    // Boost's complement of the t distribution function in long double is
    // the tail itself. Tolerance 1e-11 relative: the continued fraction of
    // the incomplete beta stops at a relative 5e-12.
    for (const int n : {1, 2, 3, 7, 116, 117, 1000, 99999, 999998}) {
        const boost::math::students_t_distribution<long double> reference(n);
        for (const long double x : {2.0L, 5.0L, 40.0L, 1000.0L, 1e6L}) {
            const long double expected = boost::math::cdf(boost::math::complement(reference, x));
            const long double actual = StudentTUpperTail(n, x);
            EXPECT_LE(std::fabs(actual - expected), 1e-11L * expected)
                << "n " << n << ", x " << static_cast<double>(x) << ": "
                << static_cast<double>(actual) << " against " << static_cast<double>(expected);
        }
    }
}

TEST(OneTailedProbability, IsTheClosedFormWhereThatIsPreciseAndTheTailBeyond) {
    // Where the closed form is precise to a relative 1e-8 the p value is
    // exactly 1 - StudentTCdf, as it always was; beyond, it is the directly
    // computed tail, right to a relative 1e-11 however far out (1 - F was
    // 1.1e-16 at 1000 standard errors and 2.9e-10 for every odd n).
    struct Case {
        int n;
        double t;
        bool closedForm;
    };
    // Cases well on either side of the switch: for odd n it lies near
    // p = 0.03 (2.9e-10 is 1e-8 of that), for n = 116 near 8e-8, for
    // n = 999998 near 6e-4.
    const Case cases[] = {{116, 0.5, true},  {116, -2.4, true},   {116, 4.0, true},
                          {116, 7.0, false}, {116, -40, false},   {116, 1000, false},
                          {117, 1.2, true},  {117, 3.0, false},   {117, -40, false},
                          {1, 5.0, true},    {1, 2000, false},    {5, 1.5, true},
                          {5, 1000, false},  {999998, 2.5, true}, {999998, 4.0, false}};
    for (const Case& c : cases) {
        const long double p = OneTailedProbability(c.n, c.t);
        const long double closed = 1 - static_cast<long double>(StudentTCdf(c.n, std::fabs(c.t)));
        const boost::math::students_t_distribution<long double> reference(c.n);
        const long double exact =
            boost::math::cdf(boost::math::complement(reference, std::fabs(c.t)));
        if (c.closedForm) {
            EXPECT_EQ(p, closed) << c.n << " " << c.t;
            EXPECT_LE(std::fabs(p - exact), 1e-8L * exact) << c.n << " " << c.t;
        } else {
            EXPECT_LE(std::fabs(p - exact), 1e-11L * exact)
                << c.n << " " << c.t << ": " << static_cast<double>(p) << " against "
                << static_cast<double>(exact);
        }
    }
}

}  // namespace

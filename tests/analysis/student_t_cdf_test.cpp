// Tests of the closed-form Student t distribution function. References:
// the closed forms for n = 1 (Cauchy, 1/2 + arctan(x)/pi) and n = 2
// ((1 + x / sqrt(x^2 + 2)) / 2), and Boost.Math's students_t for the rest.
// The one-tailed p value, computed as a tail, against Boost's complement
// in long double.
// For odd n the routine uses 2/pi = 0.636619772 (nine decimals, as in the
// established program), which puts its value up to about
// (pi/2)(2/pi - 0.636619772)/2 = 2.9e-10 below the exact one; even n use
// no such constant and agree to rounding.

#include "student_t_cdf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <iostream>
#include <limits>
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

TEST(OneTailedProbability, IsTheExactTailToThirteenDigitsForEveryDf) {
    // Boost's complement of the t distribution function in long double is
    // the tail itself, to a few 1e-19. The p value of |t| must agree with
    // it to a relative 1e-13 for odd and even df from 1 to 10^6, at t on
    // both sides of 0 and out to where the tail leaves the normal doubles
    // (the closed form for even df lost up to 2.7e-9 there, the routine's
    // earlier continued fraction 5e-12).
    const int dfs[] = {1,    2,    3,     4,     5,     7,      10,     22,
                       23,   50,   116,   117,   294,   295,    1000,   1001,
                       1994, 1995, 10000, 10001, 99999, 100000, 999999, 1000000};
    long double worst = 0;
    int compared = 0;
    for (const int n : dfs) {
        const boost::math::students_t_distribution<long double> reference(n);
        for (long double magnitude = 1e-3L; magnitude < 1e8L; magnitude *= 1.31L) {
            const long double exact =
                boost::math::cdf(boost::math::complement(reference, magnitude));
            if (exact < std::numeric_limits<double>::min()) break;
            for (const long double t : {magnitude, -magnitude}) {
                const long double relative = std::fabs(OneTailedProbability(n, t) / exact - 1);
                worst = std::max(worst, relative);
                ++compared;
                EXPECT_LE(relative, 1e-13L) << "n " << n << ", t " << static_cast<double>(t);
            }
        }
    }
    EXPECT_GT(compared, 1500);
    std::cout << "worst relative error of the one-tailed p value: " << static_cast<double>(worst)
              << "\n";
}

TEST(StudentTUpperTail, IsAHalfAtZeroAndFallsWithT) {
    for (const int n : {1, 2, 41, 1000000}) {
        EXPECT_EQ(StudentTUpperTail(n, 0), 0.5L) << n;
        long double last = 0.5L;
        for (long double x = 0.25L; x < 64; x *= 2) {
            const long double tail = StudentTUpperTail(n, x);
            EXPECT_LT(tail, last) << n << " " << static_cast<double>(x);
            last = tail;
        }
    }
}

}  // namespace

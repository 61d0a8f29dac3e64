// Tests of the normal distribution function and its inverse. Reference:
// Boost.Math's normal_distribution in long double, whose tails are
// computed as tails (erfc), exact to a few units in the last place.

#include "normal_cdf.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <limits>

namespace {

using LD = long double;

const boost::math::normal_distribution<LD> kStandard;

// Relative error, or 0 when both are 0.
LD Relative(LD actual, LD expected) {
    if (expected == 0) return std::fabs(actual);
    return std::fabs(actual / expected - 1);
}

TEST(NormalCdf, AgreesWithBoostIncludingFarTails) {
    // From the centre out to 150 standard deviations below (Phi = 1e-4888,
    // near the smallest long double) and far above. Tolerance 1e-16
    // relative near the centre; in a tail the argument's own rounding
    // (x / sqrt 2 carries a relative 5e-20) moves Phi(x) by a relative
    // x^2 5e-20, so the tolerance grows with x^2.
    for (const LD x : {0.0L, 0.3L, -0.3L, 1.0L, -1.959963984540054L, 2.5L, -3.7L, -8.0L, 8.0L,
                       -12.5L, -20.0L, -37.5L, -40.0L, -45.7L, -100.0L, -150.0L, 6.0L, 10.0L}) {
        const LD expected = boost::math::cdf(kStandard, x);
        const LD tolerance = 1e-16L + 1e-19L * x * x;
        EXPECT_LE(Relative(NormalCdf(x), expected), tolerance)
            << "x " << static_cast<double>(x) << ": " << static_cast<double>(NormalCdf(x))
            << " against " << static_cast<double>(expected);
    }
    EXPECT_EQ(NormalCdf(0), 0.5L);
}

TEST(NormalCdf, FarLowerTailIsNotLostToCancellation) {
    // Phi(-40) = 3.66e-350: far below the spacing of the numbers near 1,
    // so 1 - Phi(40) would be 0; the lower tail is computed as itself.
    EXPECT_GT(NormalCdf(-40), 0);
    EXPECT_LE(Relative(NormalCdf(-40), boost::math::cdf(kStandard, -40.0L)), 1e-15L);
    // Beyond the smallest long double it is 0, and the upper end is 1.
    EXPECT_EQ(NormalCdf(-1e6L), 0);
    EXPECT_EQ(NormalCdf(1e6L), 1);
}

TEST(NormalQuantile, AgreesWithBoostAndInvertsNormalCdf) {
    // From the smallest long doubles to 1 - 1e-18, across the break of the
    // rational approximation at 0.02425. Tolerance 1e-17 (1 + |x|).
    for (const LD q : {1e-4900L, 1e-300L, 1e-20L, 1e-6L, 0.001L, 0.025L, 0.02425L, 0.3L, 0.5L, 0.7L,
                       0.95L, 0.975L, 1 - 1e-10L, 1 - 1e-18L}) {
        const LD x = NormalQuantile(q);
        const LD expected = boost::math::quantile(kStandard, q);
        EXPECT_LE(std::fabs(x - expected), 1e-17L * (1 + std::fabs(expected)))
            << "q " << static_cast<double>(q) << ": " << static_cast<double>(x) << " against "
            << static_cast<double>(expected);
        if (q > 1e-4000L) {
            EXPECT_LE(Relative(NormalCdf(x), q), 1e-15L) << static_cast<double>(q);
        }
    }
    EXPECT_EQ(NormalQuantile(0), -std::numeric_limits<LD>::infinity());
    EXPECT_EQ(NormalQuantile(1), std::numeric_limits<LD>::infinity());
}

}  // namespace

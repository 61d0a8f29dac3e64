// Tests of the normal distribution. References: Boost.Math's
// normal_distribution<long double> and hand-derived values.

#include "distrib_normal.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <numbers>

#include "distrib_test_support.h"

namespace {

using LD = long double;
using distrib_test::Expect_matches_reference;
using distrib_test::tTolerance;

TEST(Normal, StandardReferenceValues) {
    const tNormal_distribution n(0, 1);
    EXPECT_EQ(n.Distribution_function(0), 0.5L);  // exactly: P(1/2, 0) = 0
    // Phi(1.959963984540054) = 0.975 (tables); tolerance 1e-9.
    EXPECT_LD_NEAR(n.Distribution_function(1.959963984540054L), 0.975L, 1e-9L);
    // The generic search; tolerance 1e-8.
    EXPECT_LD_NEAR(n.Quantile(0.975L), 1.959963984540054L, 1e-8L);
    EXPECT_LD_NEAR(n.Density(0), 1 / std::sqrt(2 * std::numbers::pi_v<LD>), 1e-18L);
    EXPECT_EQ(n.Mean(), 0);
    EXPECT_EQ(n.Variance(), 1);
}

TEST(Normal, SecondParameterIsTheVariance) {
    const tNormal_distribution n(10, 4);
    EXPECT_EQ(n.Standard_deviation(), 2);
    EXPECT_EQ(n.Variance(), 4);
    EXPECT_EQ(n.Mean(), 10);
    // One standard deviation above the mean: Phi(1), Boost value, 1e-11.
    EXPECT_LD_NEAR(n.Distribution_function(12),
                   boost::math::cdf(boost::math::normal_distribution<LD>(), 1.0L), 1e-11L);
}

TEST(Normal, AgreesWithBoost) {
    // Tolerances: F to 1e-11 absolute (P(1/2, z^2/2) through the Lanczos
    // log-gamma of 1/2, whose error is about 1e-10 relative but multiplies
    // a series term; measured worst 1.5e-12); the density is a closed form
    // in extended precision (1e-15 relative); quantiles to 1e-11 in
    // probability.
    const tTolerance tolerance{1e-11L, 0, 1e-15L, 1e-11L};
    const struct {
        LD mean;
        LD variance;
    } cases[] = {{0, 1}, {3, 4}, {-10, 0.01L}, {100, 2500}, {0, 1e-8L}};
    for (const auto& c : cases) {
        Expect_matches_reference(
            tNormal_distribution(c.mean, c.variance),
            boost::math::normal_distribution<LD>(c.mean, std::sqrt(c.variance)), tolerance,
            "mean " + std::to_string(static_cast<double>(c.mean)));
    }
}

TEST(Normal, AccurateWithinMicroDeviationsOfTheMean) {
    // z^2/2 below 5e-12 here; Phi(z) - 1/2 = z / sqrt(2 pi) to first order.
    // Reference: Boost; tolerance 1e-15 absolute.
    const tNormal_distribution n(0, 1);
    const boost::math::normal_distribution<LD> reference;
    for (const LD z : {1e-9L, 1e-7L, 3e-6L, -3e-6L}) {
        EXPECT_LD_NEAR(n.Distribution_function(z), boost::math::cdf(reference, z), 1e-15L) << z;
    }
}

TEST(Normal, FarPointsRaiseThroughTheIncompleteGamma) {
    // More than sqrt(2 * 2147483647) = 65536 standard deviations away, the
    // point of Incomplete_gamma exceeds 2147483647: empty message.
    const tNormal_distribution n(0, 1);
    try {
        (void)n.Distribution_function(70000);
        ADD_FAILURE() << "no error";
    } catch (const EArgumentError& e) {
        EXPECT_STREQ(e.what(), "");
    }
    EXPECT_EQ(n.Distribution_function(65000), 1);
    EXPECT_EQ(n.Distribution_function(-65000), 0);
}

TEST(Normal, RandomValuesRepeatFromTheSameSeedsAndHaveTheRightLaw) {
    const tNormal_distribution n(5, 9);
    Random_seed_1 = 897183450;
    Random_seed_2 = 1841323562;
    const LD first = n.Random_value();
    Random_seed_1 = 897183450;
    Random_seed_2 = 1841323562;
    EXPECT_EQ(n.Random_value(), first);
    // 20000 draws: mean within 5 standard errors (5 * 3 / sqrt(20000) =
    // 0.106), variance within 5 standard errors (5 * 9 * sqrt(2/20000) =
    // 0.45), 2.5% tail frequency within 5 standard errors (0.0055).
    constexpr int Draws = 20000;
    LD sum = 0;
    LD sum_squares = 0;
    int upper = 0;
    for (int i = 0; i < Draws; ++i) {
        const LD x = n.Random_value();
        sum += x;
        sum_squares += x * x;
        if (x > 5 + 3 * 1.959963984540054L) ++upper;
    }
    const LD mean = sum / Draws;
    EXPECT_LD_NEAR(mean, 5, 0.106L);
    EXPECT_LD_NEAR(sum_squares / Draws - mean * mean, 9, 0.45L);
    EXPECT_LD_NEAR(static_cast<LD>(upper) / Draws, 0.025L, 0.0055L);
}

}  // namespace

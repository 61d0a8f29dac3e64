// Tests of the beta distribution. References: Boost.Math's
// beta_distribution<long double> and closed forms.

#include "distrib_beta.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/beta.hpp>
#include <cmath>
#include <string>

#include "distrib_test_support.h"

namespace {

using LD = long double;
using distrib_test::Expect_matches_reference;
using distrib_test::tTolerance;

TEST(Beta, UniformCase) {
    const tBeta_distribution b(1, 1);
    for (const LD x : {0.0L, 0.1L, 0.5L, 0.9L, 1.0L}) {
        // F(x) = x; tolerance 1e-11 (the Lanczos log-gammas of 1 and 2 are
        // about 2e-12 off).
        EXPECT_LD_NEAR(b.Distribution_function(x), x, 1e-11L) << x;
    }
    EXPECT_EQ(b.Density(0), 1);
    EXPECT_EQ(b.Density(1), 1);
    EXPECT_LD_NEAR(b.Density(0.3L), 1, 1e-11L);
}

struct Support_case {
    LD a;
    LD b;
    bool zero_in;
    bool one_in;
};

TEST(Beta, SupportEndsFollowTheShapes) {
    const Support_case cases[] = {
        {0.5L, 0.5L, false, false}, {0.5L, 1, false, true}, {1, 0.5L, true, false},
        {1, 1, true, true},         {3, 0.2L, true, false}, {0.999L, 5, false, true},
    };
    for (const auto& c : cases) {
        const tBeta_distribution d(c.a, c.b);
        EXPECT_EQ(d.In_support(0), c.zero_in) << c.a << "," << c.b;
        EXPECT_EQ(d.In_support(1), c.one_in) << c.a << "," << c.b;
        EXPECT_FALSE(d.In_support(-0.1L));
        EXPECT_FALSE(d.In_support(1.1L));
        EXPECT_EQ(d.Distribution_function(0), 0);
        EXPECT_EQ(d.Distribution_function(1), 1);
        EXPECT_EQ(d.Distribution_function(-3), 0);
        EXPECT_EQ(d.Distribution_function(3), 1);
    }
}

TEST(Beta, DensityAtTheEnds) {
    EXPECT_EQ(tBeta_distribution(0.5L, 0.5L).Density(0), 0);  // unbounded: 0 by convention
    EXPECT_EQ(tBeta_distribution(1, 4).Density(0), 4);        // a = 1, x = 0 gives b
    EXPECT_EQ(tBeta_distribution(4, 1).Density(1), 4);        // b = 1, x = 1 gives a
    EXPECT_EQ(tBeta_distribution(2, 3).Density(0), 0);
    EXPECT_EQ(tBeta_distribution(2, 3).Density(1.5L), 0);
}

TEST(Beta, Moments) {
    const tBeta_distribution b(2, 3);
    EXPECT_LD_NEAR(b.Mean(), 0.4L, 1e-18L);
    EXPECT_LD_NEAR(b.Variance(), 0.04L, 1e-18L);
}

TEST(Beta, AgreesWithBoostForShapesBelowAndAboveOne) {
    // F: 2e-10 absolute (three Lanczos log-gammas; measured worst 6.2e-11);
    // density: 3e-10 relative (measured 1.2e-10); quantiles 2e-10 in
    // probability. The ends are left out where Boost's density overflows.
    const tTolerance tolerance{2e-10L, 0, 3e-10L, 2e-10L};
    const LD shapes[] = {0.3L, 0.5L, 0.9L, 1.0L, 1.5L, 2.0L, 5.0L, 30.0L, 200.0L};
    // (0.4 rather than 0.5: Boost's own beta quantile fails at (5, 5, 0.5).)
    const std::vector<LD> probabilities = {1e-4L, 0.01L, 0.1L, 0.4L, 0.9L, 0.99L, 0.9999L};
    for (const LD a : shapes) {
        for (const LD b : shapes) {
            Expect_matches_reference(tBeta_distribution(a, b),
                                     boost::math::beta_distribution<LD>(a, b), tolerance,
                                     "a " + std::to_string(static_cast<double>(a)) + " b " +
                                         std::to_string(static_cast<double>(b)),
                                     probabilities);
        }
    }
}

TEST(Beta, RandomValuesHaveTheRightMean) {
    // Cheng's BA for both shape regimes; 20000 draws, mean within 5
    // standard errors.
    constexpr int Draws = 20000;
    for (const auto& [a, b] : {std::pair<LD, LD>{2, 3}, {0.4L, 0.7L}, {0.5L, 6}}) {
        const tBeta_distribution d(a, b);
        LD sum = 0;
        for (int i = 0; i < Draws; ++i) {
            const LD x = d.Random_value();
            ASSERT_GT(x, 0);
            ASSERT_LT(x, 1);
            sum += x;
        }
        EXPECT_LD_NEAR(sum / Draws, d.Mean(), 5 * d.Standard_deviation() / std::sqrt(LD{Draws}));
    }
}

}  // namespace

// Tests of the gamma and chi-square distributions. References: Boost.Math's
// gamma_distribution and chi_squared_distribution (long double) and
// closed forms.

#include "distrib_gamma.h"
#include "distrib_chi_square.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/gamma.hpp>
#include <cmath>
#include <string>

#include "distrib_test_support.h"

namespace {

using LD = long double;
using distrib_test::Expect_matches_reference;
using distrib_test::tTolerance;

TEST(Gamma, ExponentialCase) {
    // Shape 1, rate 2: F(x) = 1 - exp(-2x), density 2 exp(-2x); tolerance
    // 1e-11 (the Lanczos log-gamma of 1 is 1.8e-12 off).
    const tGamma_distribution g(1, 2);
    EXPECT_EQ(g.Density(0), 2);
    EXPECT_TRUE(g.In_support(0));
    for (const LD x : {0.01L, 0.5L, 1.0L, 3.0L, 10.0L}) {
        EXPECT_LD_NEAR(g.Distribution_function(x), 1 - std::exp(-2 * x), 1e-11L) << x;
        EXPECT_LD_NEAR(g.Density(x), 2 * std::exp(-2 * x), 1e-11L) << x;
    }
    EXPECT_EQ(g.Mean(), 0.5L);
    EXPECT_EQ(g.Variance(), 0.25L);
}

TEST(Gamma, SupportAndEndPoints) {
    const tGamma_distribution small(0.5L, 1);
    EXPECT_FALSE(small.In_support(0));  // unbounded density at 0
    EXPECT_EQ(small.Distribution_function(0), 0);
    EXPECT_EQ(small.Density(0), 0);
    EXPECT_EQ(small.Distribution_function(-1), 0);
    const tGamma_distribution shape3(3, 1);
    EXPECT_TRUE(shape3.In_support(0));
    EXPECT_EQ(shape3.Density(0), 0);
    EXPECT_EQ(shape3.Distribution_function(-2), 0);
    EXPECT_EQ(shape3.Distribution_function(3e9L), 1);  // above 2147483647
    EXPECT_EQ(shape3.Get_support_lower(), 0);
    EXPECT_EQ(shape3.Get_support_upper(), 2147483647.0L);
}

TEST(Gamma, AgreesWithBoostUpToShape200) {
    // Incomplete_gamma directly. Tolerances: F 1e-10 absolute (Lanczos
    // prefactor, measured worst 3.5e-11); density 2e-10 relative (Lanczos,
    // measured 7e-11); quantile 1e-10 in probability.
    const tTolerance tolerance{1e-10L, 0, 2e-10L, 1e-10L};
    for (const LD shape : {0.3L, 0.5L, 1.0L, 2.5L, 10.0L, 100.0L, 200.0L}) {
        for (const LD rate : {0.5L, 1.0L, 3.0L}) {
            Expect_matches_reference(tGamma_distribution(shape, rate),
                                     boost::math::gamma_distribution<LD>(shape, 1 / rate),
                                     tolerance,
                                     "shape " + std::to_string(static_cast<double>(shape)));
        }
    }
}

TEST(Gamma, ShapesBetween200And500CarryTheSeriesTermLimit) {
    // The series of Incomplete_gamma stops after 100 terms, too few near
    // the mean for these shapes: measured worst 2.3e-8 at 300, 7.8e-6 at
    // 500. F tolerance 2e-5 absolute; the density is exact (2e-10).
    const tTolerance tolerance{2e-5L, 0, 2e-10L, 2e-5L};
    for (const LD shape : {300.0L, 499.0L, 500.0L}) {
        Expect_matches_reference(tGamma_distribution(shape, 1),
                                 boost::math::gamma_distribution<LD>(shape, 1), tolerance,
                                 "shape " + std::to_string(static_cast<double>(shape)));
    }
}

TEST(Gamma, WilsonHilfertyAboveShape500) {
    // Normal approximation to the cube root: its error falls like 1/shape.
    // Measured worst against Boost: 1.04e-5 at shape 500.5; tolerance
    // 1.5e-5 / (shape / 500). Quantiles in probability with the same bound.
    // The density stays exact (2e-10 relative).
    for (const LD shape : {500.5L, 501.0L, 1000.0L, 1e4L, 1e6L}) {
        const LD bound = 1.5e-5L * 500 / shape;
        const tTolerance tolerance{bound, 0, 2e-10L, bound};
        Expect_matches_reference(tGamma_distribution(shape, 2),
                                 boost::math::gamma_distribution<LD>(shape, 0.5L), tolerance,
                                 "shape " + std::to_string(static_cast<double>(shape)));
    }
    // Not merely within tolerance: the branch differs from the exact value.
    const tGamma_distribution g(600, 1);
    EXPECT_GT(std::fabs(g.Distribution_function(590) -
                        boost::math::cdf(boost::math::gamma_distribution<LD>(600, 1), 590.0L)),
              1e-9L);
}

TEST(Gamma, WilsonHilfertyIsMonotoneAndCentred) {
    const tGamma_distribution g(600, 1);
    EXPECT_LT(g.Distribution_function(590), 0.5L);
    EXPECT_GT(g.Distribution_function(610), 0.5L);
    LD previous = 0;
    for (LD x = 400; x <= 800; x += 0.5L) {
        const LD value = g.Distribution_function(x);
        EXPECT_GE(value, previous) << x;
        previous = value;
    }
}

TEST(Gamma, RandomValuesHaveTheRightMeanOnEachGenerator) {
    // Shape 1 (exponential), 4.5 (ratio of uniforms), 0.4 (GS). 20000
    // draws each; the mean is checked within 5 standard errors
    // (5 sqrt(shape) / rate / sqrt(20000)).
    constexpr int Draws = 20000;
    for (const LD shape : {1.0L, 4.5L, 0.4L}) {
        const tGamma_distribution g(shape, 2);
        LD sum = 0;
        for (int i = 0; i < Draws; ++i) {
            const LD x = g.Random_value();
            ASSERT_GE(x, 0);
            sum += x;
        }
        EXPECT_LD_NEAR(sum / Draws, shape / 2, 5 * std::sqrt(shape) / 2 / std::sqrt(LD{Draws}))
            << shape;
    }
}

TEST(Chi_square, IsTheGammaWithHalfShapeAndRateOneHalf) {
    const tChi_square_distribution c(2);
    EXPECT_EQ(c.Mean(), 2);
    EXPECT_EQ(c.Variance(), 4);
    for (const LD x : {0.1L, 1.0L, 4.0L, 20.0L}) {
        // F(x) = 1 - exp(-x/2); tolerance 1e-11 (Lanczos at shape 1).
        EXPECT_LD_NEAR(c.Distribution_function(x), 1 - std::exp(-x / 2), 1e-11L) << x;
    }
    const tGamma_distribution g(3.5L, 0.5L);
    const tChi_square_distribution c7(7);
    for (const LD x : {0.5L, 7.0L, 15.0L}) {
        EXPECT_EQ(c7.Distribution_function(x), g.Distribution_function(x));
        EXPECT_EQ(c7.Density(x), g.Density(x));
    }
}

TEST(Chi_square, SetParametersIgnoresTheOtherTwo) {
    tChi_square_distribution c(4);
    c.Set_parameters(10, 99, -5);
    EXPECT_EQ(c.Mean(), 10);
    EXPECT_EQ(c.Variance(), 20);
    EXPECT_EQ(c.Get_parameter(1).Value, 5);  // the gamma's shape df/2
    EXPECT_EQ(c.Get_parameter(2).Value, 0.5L);
}

TEST(Chi_square, AgreesWithBoost) {
    // Up to 400 df (shape 200): F to 1e-10 absolute, density 2e-10
    // relative, quantiles 1e-10 in probability (Lanczos accuracy).
    const tTolerance exact{1e-10L, 0, 2e-10L, 1e-10L};
    for (const LD df : {0.5L, 1.0L, 2.0L, 5.0L, 30.0L, 400.0L}) {
        Expect_matches_reference(tChi_square_distribution(df),
                                 boost::math::chi_squared_distribution<LD>(df), exact,
                                 "df " + std::to_string(static_cast<double>(df)));
    }
    // Above 1000 df, Wilson-Hilferty: 1.5e-5 scaled by 1000/df (measured
    // worst 1.04e-5 at 1001).
    for (const LD df : {1001.0L, 5000.0L, 1e5L}) {
        const LD bound = 1.5e-5L * 1000 / df;
        Expect_matches_reference(
            tChi_square_distribution(df), boost::math::chi_squared_distribution<LD>(df),
            tTolerance{bound, 0, 2e-10L, bound}, "df " + std::to_string(static_cast<double>(df)));
    }
}

}  // namespace

// Tests of the F distribution. References: Boost.Math's
// fisher_f_distribution and chi_squared_distribution (long double), and
// closed forms.

#include "distrib_f.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/fisher_f.hpp>
#include <cmath>
#include <string>

#include "distrib_chi_square.h"
#include "distrib_test_support.h"

namespace {

using LD = long double;
using distrib_test::Expect_matches_reference;
using distrib_test::tTolerance;

TEST(F, ReferenceQuantileAndDistributionFunction) {
    const tF_distribution f(3, 7);
    // F(0.95; 3, 7) = 4.346831 (tables); F(4.347) = 0.9500 to four decimals.
    EXPECT_LD_NEAR(f.Distribution_function(4.347L), 0.95L, 5e-5L);
    EXPECT_LD_NEAR(f.Quantile(0.95L), 4.346831L, 5e-7L);
    // Boost's value to 1e-10 (Lanczos accuracy).
    EXPECT_LD_NEAR(f.Quantile(0.95L),
                   boost::math::quantile(boost::math::fisher_f_distribution<LD>(3, 7), 0.95L),
                   1e-9L);
}

TEST(F, SupportAndDensityAtZero) {
    const tF_distribution one(1, 10);
    EXPECT_FALSE(one.In_support(0));
    EXPECT_EQ(one.Distribution_function(0), 0);
    EXPECT_EQ(one.Density(0), 0);
    const tF_distribution two(2, 10);
    EXPECT_TRUE(two.In_support(0));
    EXPECT_LD_NEAR(two.Density(0), 1, 1e-10L);  // exp(Log_norm) = 1 for df1 = 2
    EXPECT_EQ(two.Distribution_function(0), 0);
    EXPECT_EQ(tF_distribution(5, 10).Density(0), 0);
    EXPECT_EQ(two.Distribution_function(-1), 0);
    EXPECT_EQ(two.Distribution_function(3e9L), 1);
}

TEST(F, Moments) {
    const tF_distribution no_mean(3, 2);
    EXPECT_FALSE(no_mean.Has_mean());
    try {
        (void)no_mean.Mean();
        ADD_FAILURE() << "no error";
    } catch (const EArgumentError& e) {
        EXPECT_STREQ(e.what(), "");
    }
    const tF_distribution no_variance(3, 4);
    EXPECT_TRUE(no_variance.Has_mean());
    EXPECT_FALSE(no_variance.Has_variance());
    EXPECT_THROW((void)no_variance.Variance(), EArgumentError);
    const tF_distribution f(4, 20);
    EXPECT_LD_NEAR(f.Mean(), 20.0L / 18, 1e-18L);
    // 2 m^2 (df1 + df2 - 2) / df1 / (df2 - 4), m = 20/18.
    EXPECT_LD_NEAR(f.Variance(), 2 * (20.0L / 18) * (20.0L / 18) * 22 / 4 / 16, 1e-18L);
}

TEST(F, SetParametersMovesTheBetaPart) {
    tF_distribution f(1, 10);
    f.Set_parameters(4, 30, 0);
    const tF_distribution fresh(4, 30);
    for (const LD x : {0.0L, 0.5L, 1.0L, 2.7L}) {
        EXPECT_EQ(f.Distribution_function(x), fresh.Distribution_function(x)) << x;
        EXPECT_EQ(f.Density(x), fresh.Density(x)) << x;
    }
    EXPECT_TRUE(f.In_support(0));  // df1 is no longer 1
}

TEST(F, AgreesWithBoostUpTo1000DegreesOfFreedom) {
    // Through the incomplete beta. Tolerances: F 2e-10 absolute (Lanczos,
    // measured worst 6.1e-11); density 2e-9 relative: Lanczos-sized
    // (1.2e-10) except far out with df2 = 1, where ln(1 - u) with u within
    // 1e-11 of 1 magnifies the rounding of u (measured 7.5e-10 at (1000, 1),
    // x = 6.4e7); quantiles 2e-10 in probability.
    // (0.45 and 0.55 rather than 0.5: Boost's own inverse fails at (10, 10,
    // 0.5).)
    const tTolerance tolerance{2e-10L, 0, 2e-9L, 2e-10L};
    const std::vector<LD> probabilities = {1e-6L, 1e-4L, 0.01L,  0.025L, 0.1L,    0.45L,
                                           0.55L, 0.9L,  0.975L, 0.99L,  0.9999L, 1 - 1e-6L};
    const LD dfs[] = {1, 2, 3, 5, 10, 100, 1000};
    for (const LD df1 : dfs) {
        for (const LD df2 : dfs) {
            Expect_matches_reference(
                tF_distribution(df1, df2), boost::math::fisher_f_distribution<LD>(df1, df2),
                tolerance,
                std::to_string(static_cast<int>(df1)) + "," + std::to_string(static_cast<int>(df2)),
                probabilities);
        }
    }
}

TEST(F, LargeDenominatorIsTheChiSquareLimit) {
    // df2 > 1000: F(x) = chi-square(df1) at df1 x, exactly.
    const tF_distribution f(5, 2000);
    const tChi_square_distribution c(5);
    for (const LD x : {0.1L, 1.0L, 2.2L, 6.0L}) {
        EXPECT_EQ(f.Distribution_function(x), c.Distribution_function(5 * x)) << x;
    }
    // Against the exact F: the limit treats df2 as infinite, an error that
    // falls like 1/df2. Measured against Boost (999 points each), the worst
    // error times df2 is 0.32 for df1 = 1, 0.74 for 3, 1.10 for 5, 1.93
    // for 10 and 3.44 for 20; tolerance 0.2 (df1 + 1) / df2 (the
    // probability check of quantiles likewise).
    for (const LD df1 : {1.0L, 3.0L, 20.0L}) {
        for (const LD df2 : {1001.0L, 5000.0L}) {
            const LD bound = 0.2L * (df1 + 1) / df2;
            Expect_matches_reference(tF_distribution(df1, df2),
                                     boost::math::fisher_f_distribution<LD>(df1, df2),
                                     tTolerance{bound, 0, 3e-10L, bound},
                                     std::to_string(static_cast<int>(df1)) + "," +
                                         std::to_string(static_cast<int>(df2)));
        }
    }
}

TEST(F, LargeNumeratorIsTheChiSquareLimitOfTheReciprocal) {
    // df1 > 1000: F(x) = 1 - chi-square(df2) at df2 / x.
    const tF_distribution f(2000, 5);
    const tChi_square_distribution c(5);
    for (const LD x : {0.3L, 1.0L, 4.0L}) {
        EXPECT_EQ(f.Distribution_function(x), 1 - c.Distribution_function(5 / x)) << x;
    }
    EXPECT_EQ(f.Distribution_function(0), 0);
    // The same errors as above with the roles swapped (measured 0.32, 0.74
    // and 3.41 times 1/df1 for df2 = 1, 3, 20); same tolerance.
    for (const LD df2 : {1.0L, 3.0L, 20.0L}) {
        const LD bound = 0.2L * (df2 + 1) / 1001;
        Expect_matches_reference(
            tF_distribution(1001, df2), boost::math::fisher_f_distribution<LD>(1001, df2),
            tTolerance{bound, 0, 3e-10L, bound}, "1001," + std::to_string(static_cast<int>(df2)),
            {0.01L, 0.1L, 0.5L, 0.9L, 0.99L});
    }
}

TEST(F, RandomValuesHaveTheRightMean) {
    // 40000 draws of F(6, 30): mean 30/28, sd 0.72; within 5 standard
    // errors.
    const tF_distribution f(6, 30);
    constexpr int Draws = 40000;
    LD sum = 0;
    for (int i = 0; i < Draws; ++i) sum += f.Random_value();
    EXPECT_LD_NEAR(sum / Draws, f.Mean(), 5 * f.Standard_deviation() / std::sqrt(LD{Draws}));
}

}  // namespace

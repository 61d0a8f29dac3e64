// Tests of the non-central t distribution. References: the reference
// values below (8 decimals; Boost gives the same to 10), Boost.Math's
// non_central_t_distribution<long double>, the central t of this library
// and identities of the distribution.

#include "distrib_non_central_t.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/non_central_t.hpp>
#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <string>
#include <vector>

#include "distrib_t.h"
#include "distrib_test_support.h"

namespace {

using LD = long double;
using distrib_test::Expect_matches_reference;
using distrib_test::tTolerance;

struct Reference_case {
    LD df;
    LD delta;
    LD x;
    LD cdf;
    LD pdf;
};

TEST(Non_central_t, ReferenceValuesToEightDecimals) {
    // Values of the distribution function and density to 8 decimals
    // (tolerance 5e-9, half a unit in the last place).
    const Reference_case cases[] = {
        {10, 1, 1.5L, 0.66951685L, 0.32474377L},  {5, 2.3L, -0.7L, 0.00184400L, 0.00450907L},
        {20, -1.2L, 2, 0.99879802L, 0.00325991L}, {8, 1.7L, 0, 0.04456546L, 0.09116278L},
        {30, 4.5L, 3, 0.07755559L, 0.14299459L},
    };
    for (const auto& c : cases) {
        const tNon_central_t_distribution d(c.df, c.delta);
        EXPECT_LD_NEAR(d.Distribution_function(c.x), c.cdf, 5e-9L) << c.df << " " << c.delta;
        EXPECT_LD_NEAR(d.Density(c.x), c.pdf, 5e-9L) << c.df << " " << c.delta;
    }
}

TEST(Non_central_t, ZeroNoncentralityIsTheCentralT) {
    // Delta = 0, or within 5e-12 of it, hands over to the owned t: equal
    // bit for bit.
    for (const LD df : {0.7L, 1.0L, 6.0L, 1000.0L, 1001.0L}) {
        const tT_distribution t(df);
        for (const LD delta : {0.0L, 4e-12L, -4e-12L}) {
            const tNon_central_t_distribution d(df, delta);
            for (const LD x : {-5.0L, -0.3L, 0.0L, 1.1L, 30.0L}) {
                EXPECT_EQ(d.Distribution_function(x), t.Distribution_function(x));
                EXPECT_EQ(d.Density(x), t.Density(x));
            }
        }
    }
}

TEST(Non_central_t, AtZeroTheDistributionFunctionIsPhiOfMinusDelta) {
    // F(0) = Phi(-Delta) for every df. Reference: Boost's normal
    // distribution; tolerance 1e-12 (the incomplete gamma at shape 1/2).
    const boost::math::normal_distribution<LD> normal;
    for (const LD df : {0.5L, 1.0L, 3.0L, 116.0L, 5000.0L}) {
        for (const LD delta : {-30.0L, -2.0L, -1e-6L, 1e-6L, 0.5L, 7.0L, 37.0L}) {
            const tNon_central_t_distribution d(df, delta);
            EXPECT_LD_NEAR(d.Distribution_function(0), boost::math::cdf(normal, -delta), 1e-12L)
                << df << " " << delta;
        }
    }
}

TEST(Non_central_t, ReflectionInDelta) {
    // F(x; Delta) = 1 - F(-x; -Delta) and f(x; Delta) = f(-x; -Delta): the
    // negative side is computed through the positive one, so exactly.
    for (const LD df : {1.0L, 4.0L, 57.0L}) {
        for (const LD delta : {0.3L, 2.0L, 15.0L}) {
            const tNon_central_t_distribution positive(df, delta);
            const tNon_central_t_distribution negative(df, -delta);
            for (const LD x : {-20.0L, -1.0L, 0.0L, 0.4L, 3.0L, 25.0L}) {
                EXPECT_EQ(negative.Distribution_function(x),
                          1 - positive.Distribution_function(-x));
                EXPECT_EQ(negative.Density(x), positive.Density(-x));
            }
        }
    }
}

TEST(Non_central_t, DensityAtZero) {
    // f(0) = exp(-Delta^2/2) times the central t density at 0. Tolerance
    // 1e-9 relative: the two sides meet Log_gamma at different arguments.
    for (const LD df : {1.0L, 2.5L, 40.0L}) {
        const tT_distribution t(df);
        for (const LD delta : {-3.0L, 0.2L, 1.7L, 9.0L}) {
            const LD expected = std::exp(-delta * delta / 2) * t.Density(0);
            EXPECT_LD_NEAR(tNon_central_t_distribution(df, delta).Density(0), expected,
                           1e-9L * expected);
        }
    }
}

TEST(Non_central_t, MomentsAndTheirExistence) {
    EXPECT_FALSE(tNon_central_t_distribution(1, 2).Has_mean());
    EXPECT_TRUE(tNon_central_t_distribution(2, 2).Has_mean());
    EXPECT_FALSE(tNon_central_t_distribution(2, 2).Has_variance());
    EXPECT_TRUE(tNon_central_t_distribution(2.5L, 2).Has_variance());
    // Mean and variance against Boost, 1e-9 relative (Lanczos log-gammas).
    for (const LD df : {3.0L, 10.0L, 116.0L}) {
        for (const LD delta : {-4.0L, 0.5L, 12.0L}) {
            const tNon_central_t_distribution d(df, delta);
            const boost::math::non_central_t_distribution<LD> reference(df, delta);
            EXPECT_LD_NEAR(d.Mean(), boost::math::mean(reference), 1e-9L * std::fabs(d.Mean()));
            EXPECT_LD_NEAR(d.Variance(), boost::math::variance(reference), 1e-9L * d.Variance());
        }
    }
    // No existence check of its own: for 1 df the mean meets Log_gamma(0),
    // a division by zero, which is raised rather than returned as inf.
    EXPECT_THROW((void)tNon_central_t_distribution(1, 2).Mean(), EMathError);
}

TEST(Non_central_t, QuantileBracketsWithoutMeanOrVariance) {
    // df 1 (no mean) and 2 (no variance): half-width 8 about 0 or the mean.
    // Reference: Boost, checked in probability to 3e-10.
    for (const LD df : {1.0L, 2.0L}) {
        for (const LD delta : {-3.0L, 1.0L, 6.0L}) {
            const tNon_central_t_distribution d(df, delta);
            const boost::math::non_central_t_distribution<LD> reference(df, delta);
            for (const LD p : {0.025L, 0.5L, 0.975L}) {
                EXPECT_LD_NEAR(boost::math::cdf(reference, d.Quantile(p)), p, 3e-10L)
                    << df << " " << delta << " " << p;
            }
        }
    }
}

TEST(Non_central_t, SetParametersAlsoMovesTheCentralPart) {
    tNon_central_t_distribution d(5, 2);
    d.Set_parameters(12, 0, 0);
    const tT_distribution t(12);
    EXPECT_EQ(d.Distribution_function(1.3L), t.Distribution_function(1.3L));
    d.Set_parameters(12, -1.5L, 0);
    const tNon_central_t_distribution fresh(12, -1.5L);
    EXPECT_EQ(d.Distribution_function(1.3L), fresh.Distribution_function(1.3L));
    EXPECT_EQ(d.Density(-0.2L), fresh.Density(-0.2L));
    EXPECT_EQ(d.Quantile(0.9L), fresh.Quantile(0.9L));
}

// The grid of the analysis's range: df from 1 to 1000, Delta from -40 to
// 40, points in both tails, the middle, and near 0.
const LD Grid_df[] = {1, 2, 3, 5, 10, 30, 116, 500, 1000};
const LD Grid_delta[] = {-40, -20, -8, -2, -0.5L, 0.5L, 1, 2, 8, 20, 40};

TEST(Non_central_t, AgreesWithBoostOverTheAnalysisRange) {
    // Tolerances and why:
    // - F: 3e-10 absolute. The Lanczos log-gamma (about 1e-10) enters the
    //   Poisson weights and the incomplete betas; measured worst 1.1e-10.
    // - density: 1e-9 absolute plus 1e-9 relative. The upward run stops on
    //   an absolute term size of 5e-12, so the far tails carry an absolute
    //   error (measured worst 6.2e-10 where f = 6e-10); near the mode the
    //   error is Lanczos-sized.
    // - quantiles: 3e-10 in probability (F's accuracy; measured 1.1e-10).
    const tTolerance tolerance{3e-10L, 1e-9L, 1e-9L, 3e-10L};
    const std::vector<LD> probabilities = {1e-6L,  1e-4L, 0.01L,   0.025L,   0.5L,
                                           0.975L, 0.99L, 0.9999L, 1 - 1e-6L};
    for (const LD df : Grid_df) {
        for (const LD delta : Grid_delta) {
            const tNon_central_t_distribution d(df, delta);
            const boost::math::non_central_t_distribution<LD> reference(df, delta);
            const std::string label = "df " + std::to_string(static_cast<double>(df)) + " delta " +
                                      std::to_string(static_cast<double>(delta));
            Expect_matches_reference(d, reference, tolerance, label, probabilities);
            for (const LD x : {-0.01L, 0.0L, 0.01L}) {
                EXPECT_LD_NEAR(d.Distribution_function(x), boost::math::cdf(reference, x), 3e-10L)
                    << label << " x " << x;
                const LD f = boost::math::pdf(reference, x);
                EXPECT_LD_NEAR(d.Density(x), f, 1e-9L + 1e-9L * f) << label << " x " << x;
            }
        }
    }
}

TEST(Non_central_t, LargeNoncentralityAndTheIndexLimit) {
    // Far beyond the analysis's range the series still works: with
    // Delta = +-3000 and 50 df the law is centred near its mean with a
    // spread of about Delta / sqrt(2 df) = 300.
    for (const LD delta : {3000.0L, -3000.0L}) {
        const tNon_central_t_distribution d(50, delta);
        const LD mean = d.Mean();
        const LD at_mean = d.Distribution_function(mean);
        EXPECT_GT(at_mean, 0.4L) << delta;
        EXPECT_LT(at_mean, 0.6L) << delta;
        EXPECT_LT(d.Distribution_function(mean - 300), at_mean - 0.2L) << delta;
        EXPECT_GT(d.Distribution_function(mean + 300), at_mean + 0.2L) << delta;
    }
    // At 65536 and beyond the start index would not fit 32 bits: refused by
    // the constructor and by Set_parameters alike, with the bound as
    // message.
    tNon_central_t_distribution e(10, 1);
    try {
        e.Set_parameters(10, -65536, 0);
        ADD_FAILURE() << "no error";
    } catch (const EArgumentError& error) {
        EXPECT_STREQ(error.what(), "-65536");
    }
    EXPECT_THROW(e.Set_parameters(10, 65536.0001L, 0), EArgumentError);
    // Delta^2/2 must not exceed 2147483647 (|Delta| up to 65535.9999847):
    // the normal tail Phi(-|Delta|) is formed from an incomplete gamma at
    // that point. Just above, the same refusal; just below, accepted.
    for (const LD delta : {65535.99999L, -65535.999995L}) {
        try {
            e.Set_parameters(10, delta, 0);
            ADD_FAILURE() << "no error for " << delta;
        } catch (const EArgumentError& error) {
            EXPECT_STREQ(error.what(), delta > 0 ? "65536" : "-65536");
        }
    }
    EXPECT_NO_THROW(e.Set_parameters(10, 65535.99998L, 0));
    EXPECT_NO_THROW(e.Set_parameters(10, -65535.99998L, 0));
}

}  // namespace

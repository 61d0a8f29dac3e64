// Tests of Student's t distribution. References: Boost.Math's
// students_t_distribution<long double>, normal_distribution, and closed
// forms.

#include "distrib_t.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <numbers>
#include <string>

#include "distrib_normal.h"
#include "distrib_test_support.h"

namespace {

using LD = long double;
using distrib_test::Expect_matches_reference;
using distrib_test::tTolerance;

const LD Df_grid[] = {0.3L, 0.5L, 0.9L, 1, 1.5L, 2, 2.5L, 3, 5, 10, 30.5L, 100, 999.5L, 1000};

TEST(T, HalfAtZeroAndSymmetric) {
    for (const LD df : {0.3L, 1.0L, 7.0L, 1000.0L, 1001.0L, 1e6L}) {
        const tT_distribution t(df);
        EXPECT_EQ(t.Distribution_function(0), 0.5L) << df;
        for (const LD x : {0.1L, 1.0L, 2.5L, 40.0L}) {
            // F(x) + F(-x) = 1; the two halves are formed from one I or P,
            // so only rounding separates them (1e-18).
            EXPECT_LD_NEAR(t.Distribution_function(x) + t.Distribution_function(-x), 1, 1e-18L)
                << df << " " << x;
            EXPECT_EQ(t.Density(x), t.Density(-x));
        }
    }
}

TEST(T, DensityAtZero) {
    const tT_distribution cauchy(1);
    EXPECT_LD_NEAR(cauchy.Density(0), 1 / std::numbers::pi_v<LD>, 1e-10L);  // Lanczos accuracy
    // Density(0) = Gamma((df+1)/2) / (Gamma(df/2) sqrt(df pi)); for df = 3:
    // 2 / (pi sqrt 3).
    EXPECT_LD_NEAR(tT_distribution(3).Density(0), 2 / (std::numbers::pi_v<LD> * std::sqrt(3.0L)),
                   1e-10L);
}

TEST(T, MomentsExistAboveOneAndTwoDegreesOfFreedom) {
    const tT_distribution one(1);
    EXPECT_FALSE(one.Has_mean());
    try {
        (void)one.Mean();
        ADD_FAILURE() << "no error";
    } catch (const EArgumentError& e) {
        EXPECT_STREQ(e.what(), "");
    }
    const tT_distribution two(2);
    EXPECT_TRUE(two.Has_mean());
    EXPECT_EQ(two.Mean(), 0);
    EXPECT_FALSE(two.Has_variance());
    EXPECT_THROW((void)two.Variance(), EArgumentError);
    EXPECT_EQ(tT_distribution(3).Variance(), 3);
}

TEST(T, AgreesWithBoostUpTo1000DegreesOfFreedom) {
    // Below 1, whole and fractional. Tolerances: F 1e-10 absolute
    // (measured worst 2.7e-12), density 2e-10 relative (Lanczos in
    // Log_norm; measured 7e-12), quantiles 1e-10 in probability.
    const tTolerance tolerance{1e-10L, 0, 2e-10L, 1e-10L};
    for (const LD df : Df_grid) {
        // Boost's quantiles at 1e-6 for df 0.3 lie beyond 1e15: skip them.
        const std::vector<LD> probabilities =
            df < 1 ? std::vector<LD>{0.01L, 0.025L, 0.1L, 0.3L, 0.5L, 0.7L, 0.9L, 0.975L, 0.99L}
                   : distrib_test::Standard_probabilities();
        Expect_matches_reference(tT_distribution(df), boost::math::students_t_distribution<LD>(df),
                                 tolerance, "df " + std::to_string(static_cast<double>(df)),
                                 probabilities);
    }
}

TEST(T, AboveThousandDegreesOfFreedomIsTheNormalLimit) {
    // df > 1000: exactly the standard normal distribution function.
    const tNormal_distribution normal(0, 1);
    for (const LD df : {1001.0L, 5000.0L, 1e8L}) {
        const tT_distribution t(df);
        for (const LD x : {-3.0L, -0.5L, 0.25L, 1.96L, 4.0L}) {
            EXPECT_EQ(t.Distribution_function(x), normal.Distribution_function(x)) << df;
        }
    }
    // Against the exact t: the normal limit is off by about
    // phi(x) x (x^2 + 1) / (4 df), at most 1.5e-4 at 1001 df (measured
    // worst 1.48e-4 at x = 1.28). Tolerance 0.16 / df. The density is
    // exact (2e-10).
    for (const LD df : {1001.0L, 1500.5L, 5000.0L, 1e5L}) {
        const LD bound = 0.16L / df;
        Expect_matches_reference(tT_distribution(df), boost::math::students_t_distribution<LD>(df),
                                 tTolerance{bound, 0, 2e-10L, bound},
                                 "df " + std::to_string(static_cast<double>(df)));
    }
    // The branch really switches between 1000 and 1001.
    const boost::math::students_t_distribution<LD> exact_1000(1000);
    EXPECT_LD_NEAR(tT_distribution(1000).Distribution_function(1.28L),
                   boost::math::cdf(exact_1000, 1.28L), 1e-11L);
    EXPECT_GT(std::fabs(tT_distribution(1001).Distribution_function(1.28L) -
                        boost::math::cdf(boost::math::students_t_distribution<LD>(1001), 1.28L)),
              1e-5L);
}

TEST(T, ManyDegreesOfFreedomKeepTheirDensityAndDraws) {
    // The ratio-of-uniforms bound is a ratio of two powers that each
    // overflow beyond about 5000 df; formed from logarithms it stays finite
    // and right. Right means the draws follow the distribution: a bound too
    // small would cut off the draws whose |t| lies near sqrt(2), where the
    // bound is reached, and move the 10% and 90% points. Checked for a
    // distribution constructed with the degrees of freedom and for one
    // moved there by Set_parameters: the density against Boost (1e-9
    // relative: its normalising constant is a difference of two log-gammas
    // of about 2e10 at 2e9 df, whose rounding alone is some 1e-10), and
    // 20000 draws below Boost's 10% and above its 90%
    // quantile within 5 standard errors (0.0106).
    constexpr int Draws = 20000;
    for (const LD df : {6000.0L, 1e6L, 2e9L}) {
        const boost::math::students_t_distribution<LD> reference(df);
        const LD low = boost::math::quantile(reference, 0.1L);
        const LD high = boost::math::quantile(reference, 0.9L);
        tT_distribution constructed(df);
        tT_distribution moved(2);
        moved.Set_parameters(df, 0, 0);
        for (const tT_distribution* t : {&constructed, &moved}) {
            for (const LD x : {0.0L, 1.4L, -3.0L}) {
                const LD expected = boost::math::pdf(reference, x);
                EXPECT_LD_NEAR(t->Density(x), expected, 1e-9L * expected) << df;
            }
            int below = 0;
            int above = 0;
            for (int i = 0; i < Draws; ++i) {
                const LD x = t->Random_value();
                if (x < low) ++below;
                if (x > high) ++above;
            }
            EXPECT_LD_NEAR(static_cast<LD>(below) / Draws, 0.1L, 0.0106L) << df;
            EXPECT_LD_NEAR(static_cast<LD>(above) / Draws, 0.1L, 0.0106L) << df;
        }
    }
}

TEST(T, RandomValuesOnEachGenerator) {
    // df 1 and 3 (unit disc), 1.5, 7 and 6000 (ratio of uniforms), 0.5 (normal
    // over gamma). Checked through the frequency below the 10% and 90%
    // quantiles of Boost: 20000 draws, within 5 standard errors (0.0106).
    constexpr int Draws = 20000;
    for (const LD df : {1.0L, 3.0L, 1.5L, 7.0L, 6000.0L, 0.5L}) {
        const tT_distribution t(df);
        const boost::math::students_t_distribution<LD> reference(df);
        const LD low = boost::math::quantile(reference, 0.1L);
        const LD high = boost::math::quantile(reference, 0.9L);
        int below = 0;
        int above = 0;
        for (int i = 0; i < Draws; ++i) {
            const LD x = t.Random_value();
            if (x < low) ++below;
            if (x > high) ++above;
        }
        EXPECT_LD_NEAR(static_cast<LD>(below) / Draws, 0.1L, 0.0106L) << df;
        EXPECT_LD_NEAR(static_cast<LD>(above) / Draws, 0.1L, 0.0106L) << df;
    }
}

TEST(T, RandomValuesRepeatFromTheSameSeeds) {
    for (const LD df : {1.0L, 3.0L, 1.5L, 0.5L}) {
        const tT_distribution t(df);
        Random_seed_1 = 897183450;
        Random_seed_2 = 1841323562;
        const LD first = t.Random_value();
        Random_seed_1 = 897183450;
        Random_seed_2 = 1841323562;
        EXPECT_EQ(t.Random_value(), first) << df;
    }
}

}  // namespace

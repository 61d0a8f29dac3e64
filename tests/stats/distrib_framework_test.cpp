// Tests of the distribution framework: the parameter checks and their
// messages (through every concrete class), the base operations, and the
// generic quantile search. References: Boost.Math where a test names it.

#include "distrib_framework.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/gamma.hpp>

#include <functional>
#include <limits>
#include <string>

#include "distrib.h"
#include "distrib_test_support.h"

namespace {

using LD = long double;
constexpr LD Big = 2147483647.0L;

// ---------------------------------------------------------------------------
// Parameter checks: every limit is exclusive for real-valued parameters and
// the message is the limit alone; whole-number checks have an empty message.

struct Argument_case {
    const char* what;
    std::function<void()> make;
    const char* message;
};

TEST(Parameter_checks, RaiseEArgumentErrorWithTheBoundAsMessage) {
    const Argument_case cases[] = {
        {"normal variance 0", [] { tNormal_distribution(0, 0); }, "0"},
        {"normal variance -1", [] { tNormal_distribution(0, -1); }, "0"},
        {"normal mean -2147483647", [] { tNormal_distribution(-Big, 1); }, "-2147483647"},
        {"normal mean 2147483647", [] { tNormal_distribution(Big, 1); }, "2147483647"},
        {"normal variance 2147483647", [] { tNormal_distribution(0, Big); }, "2147483647"},
        {"gamma shape 0", [] { tGamma_distribution(0, 1); }, "0"},
        {"gamma rate 0", [] { tGamma_distribution(1, 0); }, "0"},
        {"gamma shape 2147483647", [] { tGamma_distribution(Big, 1); }, "2147483647"},
        {"chi-square df 0", [] { tChi_square_distribution{0}; }, "0"},
        {"chi-square df -3", [] { tChi_square_distribution{-3}; }, "0"},
        {"beta a 0", [] { tBeta_distribution(0, 1); }, "0"},
        {"beta b 0", [] { tBeta_distribution(1, 0); }, "0"},
        {"F df1 2.5", [] { tF_distribution(2.5L, 10); }, ""},
        {"F df2 10.5", [] { tF_distribution(3, 10.5L); }, ""},
        {"F df1 0", [] { tF_distribution(0, 10); }, "1"},
        {"F df2 0", [] { tF_distribution(3, 0); }, "1"},
        {"F df1 0.5", [] { tF_distribution(0.5L, 10); }, "1"},
        {"F df2 -4", [] { tF_distribution(3, -4); }, "1"},
        {"F df1 2147483647", [] { tF_distribution(Big, 10); }, "2147483647"},
        {"F df2 3e9", [] { tF_distribution(3, 3e9L); }, "2147483647"},
        {"t df 0", [] { tT_distribution{0}; }, "0"},
        {"t df -1", [] { tT_distribution{-1}; }, "0"},
        {"t df 2147483647", [] { tT_distribution{Big}; }, "2147483647"},
        {"nct df 0", [] { tNon_central_t_distribution(0, 1); }, "0"},
        {"nct df 2147483647", [] { tNon_central_t_distribution(Big, 1); }, "2147483647"},
        {"nct delta 2147483647", [] { tNon_central_t_distribution(5, Big); }, "2147483647"},
        {"nct delta -2147483647", [] { tNon_central_t_distribution(5, -Big); }, "-2147483647"},
        {"nct delta 65536", [] { tNon_central_t_distribution(5, 65536); }, "65536"},
        {"nct delta -65536", [] { tNon_central_t_distribution(5, -65536); }, "-65536"},
        {"nct delta 1e9", [] { tNon_central_t_distribution(5, 1e9L); }, "65536"},
    };
    for (const auto& c : cases) {
        try {
            c.make();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const EArgumentError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.what;
        }
    }
}

TEST(Parameter_checks, ValuesJustInsideTheLimitsAreAccepted) {
    EXPECT_NO_THROW(tNormal_distribution(-Big + 1, 1e-300L));
    EXPECT_NO_THROW(tGamma_distribution(1e-15L, Big - 1));
    EXPECT_NO_THROW(tF_distribution(1, 1));  // the lower limit 1 itself is valid
    EXPECT_NO_THROW(tF_distribution(2147483646.0L, 1));
    EXPECT_NO_THROW(tT_distribution(1e-3L));
    EXPECT_NO_THROW(tNon_central_t_distribution(3, 65535.5L));
    EXPECT_NO_THROW(tNon_central_t_distribution(3, -65535.5L));
}

TEST(Parameter_checks, SetParametersChecksAgainAndTheFailedValuesStayStored) {
    tF_distribution f(3, 7);
    EXPECT_THROW(f.Set_parameters(0, 7, 0), EArgumentError);  // no logarithm of 0 is reached
    EXPECT_EQ(f.Get_parameter(1).Value, 0);
    // The cached values of the last good call are still in use.
    tF_distribution reference(3, 7);
    EXPECT_EQ(f.Distribution_function(2), reference.Distribution_function(2));

    tNon_central_t_distribution d(10, 1);
    EXPECT_THROW(d.Set_parameters(10, 70000, 0), EArgumentError);
    EXPECT_EQ(d.Get_parameter(2).Value, 70000);
    EXPECT_EQ(d.Distribution_function(1.5L),
              tNon_central_t_distribution(10, 1).Distribution_function(1.5L));
}

TEST(Parameter_checks, LimitsAndCountsAsRecorded) {
    const tF_distribution f(2, 9);
    EXPECT_EQ(f.Get_parameter_count(), 2);
    EXPECT_TRUE(f.Get_parameter(1).Integer_valued);
    EXPECT_EQ(f.Get_parameter(1).Lower_limit, 1);
    EXPECT_EQ(f.Get_parameter(2).Upper_limit, Big);
    const tT_distribution t(4);
    EXPECT_EQ(t.Get_parameter_count(), 1);
    EXPECT_FALSE(t.Get_parameter(1).Integer_valued);
    EXPECT_EQ(t.Get_parameter(1).Lower_limit, 0);
    EXPECT_EQ(t.Get_parameter(3).Value, 0);  // unused entries hold 0
    const tNon_central_t_distribution d(4, -1);
    EXPECT_EQ(d.Get_parameter(2).Lower_limit, -Big);
}

// ---------------------------------------------------------------------------
// Base operations

// A distribution with mass 1/2 at 1 and 1/2 spread evenly over [2, 3],
// to exercise Interval_probability with a point mass.
class tMixed_distribution : public tContinuous_distribution {
public:
    tMixed_distribution() {
        Set_parameters(0, 0, 0);
        Support_lower = 0;
        Support_upper = 4;
    }
    Extended Distribution_function(Extended x) const override {
        if (x < 1) return 0;
        if (x < 2) return 0.5L;
        if (x < 3) return 0.5L + (x - 2) / 2;
        return 1;
    }
    Extended Point_probability(Extended x) const override { return x == 1 ? 0.5L : 0; }
    Extended Mean() const override { return 1.75L; }
    Extended Variance() const override { return 1; }
};

struct Interval_case {
    LD a;
    LD b;
    LD expected;  // by hand from the definition above
};

TEST(Interval_probability, ClampsToTheSupportAndAddsThePointMass) {
    const tMixed_distribution d;
    const Interval_case cases[] = {
        {1, 1.5L, 0.5L},                       // F(1.5) - F(1) + P(1)
        {1.5L, 2.5L, 0.25L}, {2.5L, 1.5L, 0},  // a > b: negative, clamped to 0
        {-Big, Big, 1},                        // the whole line
        {-5, 2.5L, 0.75L},                     // a cut to the support, then F(b) - F(0)
        {1, 10, 1},                            // b cut to 4
    };
    for (const auto& c : cases) {
        EXPECT_EQ(d.Interval_probability(c.a, c.b), c.expected) << c.a << " " << c.b;
    }
    // Through concrete classes: the whole support gives 1.
    EXPECT_EQ(tBeta_distribution(2, 3).Interval_probability(-1, 2), 1);
    EXPECT_EQ(tGamma_distribution(2, 3).Interval_probability(-Big, Big), 1);
    const tNormal_distribution n(0, 1);
    EXPECT_EQ(n.Interval_probability(1, -1), 0);
    // 0.95 within 1e-9 (the normal's tolerance at 1.96).
    EXPECT_LD_NEAR(n.Interval_probability(-1.959963984540054L, 1.959963984540054L), 0.95L, 1e-9L);
    // The normal's support is [-2147483647, 2147483647] and F there means
    // an incomplete gamma at a point above 2147483647: an argument error.
    EXPECT_THROW((void)n.Interval_probability(-Big, Big), EArgumentError);
}

TEST(Base_operations, PointProbabilityIsZeroAndStandardDeviationNeedsAVariance) {
    const tNormal_distribution n(10, 4);
    EXPECT_EQ(n.Point_probability(10), 0);
    EXPECT_EQ(n.Standard_deviation(), 2);  // the second parameter is the variance
    for (const LD df : {1.0L, 2.0L}) {
        const tT_distribution t(df);
        try {
            (void)t.Standard_deviation();
            ADD_FAILURE() << "no error for df " << df;
        } catch (const EArgumentError& e) {
            EXPECT_STREQ(e.what(), "");
        }
    }
    EXPECT_THROW((void)tF_distribution(3, 4).Standard_deviation(), EArgumentError);
    EXPECT_THROW((void)tNon_central_t_distribution(2, 1).Standard_deviation(), EArgumentError);
}

// ---------------------------------------------------------------------------
// The generic quantile search

TEST(Quantile, EndsOfTheUnitIntervalReturnTheSupportWithoutSearch) {
    const tBeta_distribution beta(2, 3);
    EXPECT_EQ(beta.Quantile(0), 0);
    EXPECT_EQ(beta.Quantile(1), 1);
    EXPECT_EQ(beta.Quantile(4e-12L), 0);  // within 5e-12 of 0
    EXPECT_EQ(beta.Quantile(1 - 4e-12L), 1);
    const tNon_central_t_distribution d(10, 2);
    EXPECT_EQ(d.Quantile(0), -Big);
    EXPECT_EQ(d.Quantile(1), Big);
    const tGamma_distribution gamma(2, 1);
    EXPECT_EQ(gamma.Quantile(0), 0);
    EXPECT_EQ(gamma.Quantile(1), Big);
}

TEST(Quantile, ProbabilitiesOutsideTheUnitIntervalRaise) {
    const struct {
        LD p;
        const char* message;
    } cases[] = {{-0.1L, "0"}, {-1e-300L, "0"}, {1.1L, "1"}, {1 + 1e-15L, "1"}};
    const tNormal_distribution n(0, 1);
    for (const auto& c : cases) {
        try {
            (void)n.Quantile(c.p);
            ADD_FAILURE() << "no error for " << c.p;
        } catch (const EArgumentError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(Quantile, InvertsTheDistributionFunctionWhereTheSupportCutsTheBracket) {
    // Beta(5, 0.3): mean 0.943, 2 sd = 0.18, so the first bracket is cut at
    // 1 and the quantiles below 0.759 need the downward widening.
    // References: Boost beta quantiles, 0.0976582129162 at p = 1e-6 and
    // 0.240541744066 at p = 1e-4; checked here through F(q) = p within
    // 1e-12 (the search stops on a step below 5e-12).
    const tBeta_distribution beta(5, 0.3L);
    for (const LD p : {1e-6L, 1e-4L, 0.01L, 0.3L, 0.9L}) {
        EXPECT_LD_NEAR(beta.Distribution_function(beta.Quantile(p)), p, 1e-12L) << p;
    }
    EXPECT_LD_NEAR(beta.Quantile(1e-6L), 0.0976582129162L, 1e-11L);
    // The same with the lower end cut: gamma(0.3) near 0.
    const tGamma_distribution gamma(0.3L, 1);
    EXPECT_LD_NEAR(gamma.Distribution_function(gamma.Quantile(0.01L)), 0.01L, 1e-12L);
}

TEST(Quantile, BracketWithoutMeanOrVarianceIsHalfWidthEight) {
    // Cauchy (t with 1 df): Quantile(0.975) = tan(0.475 pi) = 12.7062047362,
    // outside the first bracket [-8, 8]. Tolerance 1e-9 (F good to 1e-11,
    // density 0.006 there).
    const tT_distribution cauchy(1);
    EXPECT_LD_NEAR(cauchy.Quantile(0.975L), 12.706204736174707L, 1e-9L);
    EXPECT_LD_NEAR(cauchy.Quantile(0.025L), -12.706204736174707L, 1e-9L);
    EXPECT_LD_NEAR(cauchy.Quantile(0.5L), 0, 1e-12L);
}

TEST(Quantile, SearchThatCanNeverBracketRaisesInsteadOfLoopingForEver) {
    // With 0.005 degrees of freedom, F(-2147483647) is still about 0.4:
    // no point of the support has F below 0.1, so the widening stops at
    // the end of the support.
    const tT_distribution t(0.005L);
    ASSERT_GT(t.Distribution_function(-Big), 0.1L);
    EXPECT_THROW((void)t.Quantile(0.1L), EMathError);
}

TEST(Quantile, ProbabilityBeyondTheSupportEndRaises) {
    // F(1, 1) puts 1 - 1.37e-5 of its mass below 2147483647, the end of its
    // support (Boost's distribution function there): a probability short of
    // that has a quantile, which agrees with Boost's to 1e-9 relative; one
    // beyond it cannot be bracketed and raises.
    const tF_distribution f(1, 1);
    const boost::math::fisher_f_distribution<LD> reference(1, 1);
    const LD inside = boost::math::cdf(reference, Big);
    ASSERT_GT(inside, 0.9999L);
    ASSERT_LT(inside, 1 - 1e-6L);
    const LD expected = boost::math::quantile(reference, 0.9999L);
    EXPECT_LD_NEAR(f.Quantile(0.9999L), expected, 1e-9L * expected);
    EXPECT_THROW((void)f.Quantile(1 - 1e-6L), EMathError);
}

TEST(Quantile, LargeQuantilesEndWithinTheRoundingOfTheirLastPlace) {
    // Above about 1.2e7 the step test of 5e-12 lies below a few units in
    // the last place; the search still ends, at Boost's quantile to 1e-9
    // relative. F(1, 1) near the end of its support: 4e7, 1e9 and 1.8e9.
    const tF_distribution f(1, 1);
    const boost::math::fisher_f_distribution<LD> reference(1, 1);
    for (const LD p : {0.9999L, 0.99998L, 0.999985L}) {
        const LD expected = boost::math::quantile(reference, p);
        EXPECT_LD_NEAR(f.Quantile(p), expected, 1e-9L * expected) << static_cast<double>(p);
    }
}

TEST(Quantile, ResolutionNearZeroIsAbsolute) {
    // The search ends on a step below 5e-12, so a quantile very close to 0
    // is only as good as that, in absolute terms: gamma(0.3) has its 1e-4
    // quantile at 3.24e-14 (Boost), and the answer lies within 5e-12 of it
    // and inside the support, which for a shape below 1 excludes 0. Where
    // the quantile is well above that resolution (the 1e-2 quantile,
    // 1.5e-7) it is right to 1e-9 relative.
    const tGamma_distribution gamma(0.3L, 1);
    const boost::math::gamma_distribution<LD> reference(0.3L, 1);
    const LD near_zero = gamma.Quantile(1e-4L);
    EXPECT_GT(near_zero, 0);
    EXPECT_LD_NEAR(near_zero, boost::math::quantile(reference, 1e-4L), 5e-12L);
    const LD expected = boost::math::quantile(reference, 1e-2L);
    EXPECT_LD_NEAR(gamma.Quantile(1e-2L), expected, 1e-9L * expected);
}

TEST(Random_value, BaseFormIsTheQuantileOfAUniformDraw) {
    const tNon_central_t_distribution d(12, 1.5L);
    const std::int32_t s1 = Random_seed_1;
    const std::int32_t s2 = Random_seed_2;
    const LD drawn = d.Random_value();
    Random_seed_1 = s1;
    Random_seed_2 = s2;
    EXPECT_EQ(drawn, d.Quantile(Random_uniform()));
}

}  // namespace

// Tests of the regression from summary statistics. References: the worked
// example with one predictor (hand-derived below), the textbook
// two-predictor formulas, and for larger k an independent covariance-based
// solution (reference_model.h) with Boost.Math's F distribution.

#include "regression.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/fisher_f.hpp>
#include <cmath>

#include "analysis_fixtures.h"
#include "distrib.h"
#include "reference_model.h"
#include "text_format.h"

namespace {

using fixtures::MakeStats;

RegressionResults Regress(const SummaryStatistics& s) {
    RegressionResults r;
    ComputeRegression(s.PredictorCount + 1, s.SampleSize, s.Correlations, s.Means, s.SDs, r);
    return r;
}

void ExpectRelative(long double actual, long double expected, long double tolerance,
                    const char* what) {
    EXPECT_LE(std::fabs(actual - expected), tolerance * std::fabs(expected))
        << what << ": " << static_cast<double>(actual) << " against "
        << static_cast<double>(expected);
}

TEST(ComputeRegression, OnePredictorWorkedExample) {
    // ybar = 50, s_y = 10, xbar = 100, s_1 = 15, r = 0.6, N = 6, by hand:
    // b* = 0.6, b = (10/15) 0.6 = 0.4, a = 50 - 0.4 * 100 = 10, R = 0.6,
    // R^2 = 0.36, adjusted R^2 = 1 - (5/4) 0.64 = 0.2,
    // F = 0.36 / (0.64/4) = 2.25 on 1 and 4 df, s_e = sqrt(0.64 * 100 * 5 / 4)
    // = sqrt(80), residual SD = 10 sqrt(0.64) = 8; p from Boost's F(1, 4).
    // Tolerance 1e-17 relative: a few roundings of 64-bit significands.
    const auto s = MakeStats(1, 6, {50, 100}, {10, 15}, {0, 0}, {{1, 0.6L}, {0.6L, 1}});
    const RegressionResults r = Regress(s);
    ExpectRelative(r.StandardizedCoefficients(1), 0.6L, 1e-17L, "b*");
    ExpectRelative(r.Coefficients(1), 0.4L, 1e-17L, "b");
    ExpectRelative(r.Intercept, 10.0L, 1e-17L, "a");
    ExpectRelative(r.MultipleR, 0.6L, 1e-17L, "R");
    ExpectRelative(r.RSquared, 0.36L, 1e-17L, "R^2");
    ExpectRelative(r.AdjustedRSquared, 0.2L, 1e-17L, "adjusted R^2");
    ExpectRelative(r.FValue, 2.25L, 1e-17L, "F");
    EXPECT_EQ(r.DF1, 1.0L);
    EXPECT_EQ(r.DF2, 4.0L);
    ExpectRelative(r.StandardErrorOfEstimate, std::sqrt(80.0L), 1e-17L, "s_e");
    ExpectRelative(r.ResidualSD, 8.0L, 1e-17L, "residual SD");
    ExpectRelative(r.SquaredSemipartial(1), 0.36L, 1e-17L, "sr^2 (one predictor: r^2)");
    // p of F(1, 4) at 2.25 is the two-tailed p of t(4) at 1.5, about 0.208;
    // tolerance 1e-10 relative (the F distribution's series stop at 5e-12).
    const boost::math::fisher_f_distribution<long double> f(1, 4);
    ExpectRelative(r.FProbability, boost::math::cdf(boost::math::complement(f, 2.25L)), 1e-10L,
                   "p");
}

TEST(ComputeRegression, UncorrelatedPredictors) {
    // R_xx = I: b*_i = r_i, R^2 = r_1^2 + r_2^2 = 0.25 + 0.09 = 0.34, and
    // each squared semi-partial correlation is r_i^2.
    const auto s = MakeStats(2, 20, {10, 0, 5}, {2, 1, 4}, {0, 0, 0},
                             {{1, 0.5L, -0.3L}, {0.5L, 1, 0}, {-0.3L, 0, 1}});
    const RegressionResults r = Regress(s);
    ExpectRelative(r.StandardizedCoefficients(1), 0.5L, 1e-17L, "b*_1");
    ExpectRelative(r.StandardizedCoefficients(2), -0.3L, 1e-17L, "b*_2");
    ExpectRelative(r.RSquared, 0.34L, 1e-17L, "R^2");
    ExpectRelative(r.SquaredSemipartial(1), 0.25L, 1e-17L, "sr_1^2");
    ExpectRelative(r.SquaredSemipartial(2), 0.09L, 1e-17L, "sr_2^2");
    // b_1 = (2/1) 0.5 = 1, b_2 = (2/4)(-0.3) = -0.15, a = 10 - 0 + 0.75 = 10.75.
    ExpectRelative(r.Coefficients(1), 1.0L, 1e-17L, "b_1");
    ExpectRelative(r.Coefficients(2), -0.15L, 1e-17L, "b_2");
    ExpectRelative(r.Intercept, 10.75L, 1e-17L, "a");
}

TEST(ComputeRegression, SquaredSemipartialsOfCorrelatedPredictors) {
    // Two predictors with r_12 = 0.5, r_y1 = 0.6, r_y2 = 0.4. Textbook forms:
    // b*_1 = (r_y1 - r_y2 r_12)/(1 - r_12^2) = 0.4/0.75,
    // b*_2 = (r_y2 - r_y1 r_12)/(1 - r_12^2) = 0.1/0.75,
    // sr_1^2 = (r_y1 - r_y2 r_12)^2/(1 - r_12^2) = 0.16/0.75,
    // sr_2^2 = (r_y2 - r_y1 r_12)^2/(1 - r_12^2) = 0.01/0.75,
    // R^2 = (r_y1^2 + r_y2^2 - 2 r_y1 r_y2 r_12)/(1 - r_12^2) = 0.28/0.75.
    // The squares of b* (0.284..., 0.0177...) differ from sr^2 by the factor
    // 1 - r_12^2, so the test tells the two apart.
    const auto s = MakeStats(2, 30, {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
                             {{1, 0.6L, 0.4L}, {0.6L, 1, 0.5L}, {0.4L, 0.5L, 1}});
    const RegressionResults r = Regress(s);
    ExpectRelative(r.StandardizedCoefficients(1), 0.4L / 0.75L, 1e-17L, "b*_1");
    ExpectRelative(r.StandardizedCoefficients(2), 0.1L / 0.75L, 1e-16L, "b*_2");
    ExpectRelative(r.SquaredSemipartial(1), 0.16L / 0.75L, 1e-17L, "sr_1^2");
    ExpectRelative(r.SquaredSemipartial(2), 0.01L / 0.75L, 1e-16L, "sr_2^2");
    ExpectRelative(r.RSquared, 0.28L / 0.75L, 1e-17L, "R^2");
}

TEST(ComputeRegression, SquaredSemipartialIsTheDropInRSquared) {
    // By definition sr_i^2 = R^2 - R^2 without predictor i; the reduced
    // models are solved independently (reference_model.h). Tolerance 1e-15
    // absolute: differences of quantities near 1 computed in 64-bit
    // significands.
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        const int k = 2 + static_cast<int>(seed % 4);
        const SummaryStatistics s = fixtures::RandomStats(k, 40, seed);
        const RegressionResults full = Regress(s);
        for (int drop = 1; drop <= k; ++drop) {
            SummaryStatistics reduced = s;
            reduced.PredictorCount = k - 1;
            int to = 1;
            for (int from = 1; from <= k + 1; ++from) {
                if (from == drop + 1) continue;
                int to2 = 1;
                for (int from2 = 1; from2 <= k + 1; ++from2) {
                    if (from2 == drop + 1) continue;
                    reduced.Correlations(to, to2++) = s.Correlations(from, from2);
                }
                reduced.Means(to) = s.Means(from);
                reduced.SDs(to) = s.SDs(from);
                ++to;
            }
            const auto reducedReference = reference::ComputeReferenceRegression(reduced);
            EXPECT_NEAR(static_cast<double>(full.SquaredSemipartial(drop)),
                        static_cast<double>(full.RSquared - reducedReference.rSquared), 1e-15)
                << "seed " << seed << ", predictor " << drop;
        }
    }
}

TEST(ComputeRegression, AgreesWithTheCovarianceRouteForOneToFivePredictors) {
    // Tolerances: 1e-12 relative for the equation and model statistics
    // (two routes through different elimination orders), 1e-10 relative
    // plus 1e-16 absolute for the F p value (the F distribution's own 5e-12
    // stops, and the difference from 1).
    for (int k = 1; k <= 5; ++k) {
        for (int n : {k + 2, k + 5, 60, 1000}) {
            const SummaryStatistics s =
                fixtures::RandomStats(k, n, static_cast<std::uint32_t>(100 * k + n));
            const RegressionResults r = Regress(s);
            const auto ref = reference::ComputeReferenceRegression(s);
            for (int i = 1; i <= k; ++i)
                ExpectRelative(r.Coefficients(i), ref.b[static_cast<std::size_t>(i - 1)], 1e-12L,
                               "b");
            ExpectRelative(r.Intercept, ref.a, 1e-12L, "a");
            ExpectRelative(r.RSquared, ref.rSquared, 1e-12L, "R^2");
            ExpectRelative(r.MultipleR, std::sqrt(ref.rSquared), 1e-12L, "R");
            ExpectRelative(r.StandardErrorOfEstimate, ref.se, 1e-12L, "s_e");
            ExpectRelative(r.ResidualSD, ref.residualSD, 1e-12L, "residual SD");
            ExpectRelative(r.FValue, ref.f, 1e-12L, "F");
            // p = 1 - F(F) is a difference from 1, so a small p carries an
            // absolute error of the order of F's rounding: 1e-16 absolute.
            EXPECT_LE(std::fabs(r.FProbability - ref.fProbability),
                      1e-10L * ref.fProbability + 1e-16L)
                << "p of F, k = " << k << ", N = " << n;
            EXPECT_EQ(r.DF2, static_cast<long double>(n - k - 1));
        }
    }
}

TEST(ComputeRegression, OverallTestIsExactBeyondAThousandDegreesOfFreedom) {
    // The p value against Boost's F distribution in long double, for df1
    // = 1 to 5 and df2 from 1001 to 10^6, at F values whose exact p runs
    // from 0.9 to 1e-12. k uncorrelated predictors, each correlating r with
    // the criterion, give R^2 = k r^2; R^2 is chosen for the F value. The
    // tolerance is 1e-10 relative: the incomplete beta's continued fraction
    // stops at a relative 5e-12, and R^2 passes through a square root and
    // back.
    for (int k = 1; k <= 5; ++k) {
        for (const long double df2 : {1001.0L, 1500.0L, 5000.0L, 20000.0L, 1e5L, 1e6L}) {
            const boost::math::fisher_f_distribution<long double> reference(k, df2);
            for (const long double target : {0.9L, 0.3L, 0.05L, 1e-3L, 1e-6L, 1e-12L}) {
                const long double f =
                    boost::math::quantile(boost::math::complement(reference, target));
                const long double rSquared = f * k / (df2 + f * k);
                const long double r = std::sqrt(rSquared / k);
                SummaryStatistics s;
                s.PredictorCount = k;
                s.SampleSize = static_cast<int>(df2) + k + 1;
                for (int i = 1; i <= k + 1; ++i) {
                    s.Means(i) = 10 * i;
                    s.SDs(i) = i;
                    for (int j = 1; j <= k + 1; ++j)
                        s.Correlations(i, j) = i == j ? 1 : (i == 1 || j == 1) ? r : 0;
                }
                const RegressionResults result = Regress(s);
                const long double expected =
                    boost::math::cdf(boost::math::complement(reference, result.FValue));
                EXPECT_LE(std::fabs(result.FProbability - expected), 1e-10L * expected)
                    << "df1 " << k << ", df2 " << static_cast<double>(df2) << ", p "
                    << static_cast<double>(expected) << ": "
                    << static_cast<double>(result.FProbability);
            }
        }
    }
}

TEST(ComputeRegression, OverallTestPrintsTheExactFourthDecimal) {
    // k = 1, N = 1003, r = 0.060: F = 0.0036 / (0.9964 / 1001) = 3.6166 on
    // 1 and 1001 df, p = 0.0575 (Boost). The F distribution keeps its
    // documented chi-square limit beyond 1000 df, which gives 0.0572 there;
    // the overall test no longer goes through it.
    const auto s = MakeStats(1, 1003, {0, 0}, {1, 1}, {0, 0}, {{1, 0.06L}, {0.06L, 1}});
    const RegressionResults r = Regress(s);
    const boost::math::fisher_f_distribution<long double> reference(1, 1001);
    EXPECT_EQ(
        FormatText("%11.4f", {boost::math::cdf(boost::math::complement(reference, r.FValue))}),
        "     0.0575");
    EXPECT_EQ(FormatText("%11.4f", {r.FProbability}), "     0.0575");
    const tF_distribution limit(1, 1001);
    EXPECT_EQ(FormatText("%11.4f", {1 - limit.Distribution_function(r.FValue)}), "     0.0572");
}

TEST(ComputeRegression, SignsAndShrinkage) {
    // A negative correlation gives a negative coefficient while R stays
    // positive: R = |r| = 0.7.
    const auto negative = MakeStats(1, 12, {0, 0}, {3, 2}, {0, 0}, {{1, -0.7L}, {-0.7L, 1}});
    const RegressionResults r = Regress(negative);
    EXPECT_LT(r.Coefficients(1), 0);
    ExpectRelative(r.MultipleR, 0.7L, 1e-17L, "R");
    // Five weak predictors on N = 8: R^2 = 5 * 0.01 = 0.05 (uncorrelated
    // predictors), adjusted R^2 = 1 - (7/2)(0.95) = -2.325.
    const auto weak = MakeStats(5, 8, {0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0},
                                {{1, 0.1L, 0.1L, 0.1L, 0.1L, 0.1L},
                                 {0.1L, 1, 0, 0, 0, 0},
                                 {0.1L, 0, 1, 0, 0, 0},
                                 {0.1L, 0, 0, 1, 0, 0},
                                 {0.1L, 0, 0, 0, 1, 0},
                                 {0.1L, 0, 0, 0, 0, 1}});
    ExpectRelative(Regress(weak).AdjustedRSquared, -2.325L, 1e-16L, "adjusted R^2");
}

}  // namespace

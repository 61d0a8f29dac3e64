// Tests of the inference for the individual case, run through RunAnalysis
// (which fills the CaseInput from the summary statistics). References:
// the independent covariance-route computation of reference_model.h
// (Boost.Math's Student t, non-central t with the TOMS 748 solver, and
// normal distributions), and hand-derived identities for the edge cases.

#include "case_inference.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <cstdint>
#include <string>

#include "analysis_fixtures.h"
#include "noncentrality_search.h"
#include "recording_messages.h"
#include "reference_model.h"
#include "run_analysis.h"

namespace {

using fixtures::MakeStats;
using fixtures::RandomStats;

AnalysisOutcome Analyse(const SummaryStatistics& s) {
    RecordingMessages messages;
    const AnalysisOutcome outcome = RunAnalysis(s, messages);
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_FALSE(outcome.NotPositiveDefinite);
    return outcome;
}

// Places the case's criterion score `discrepancyInSE` standard errors from
// its prediction, using the reference's prediction and SE.
SummaryStatistics WithDiscrepancy(SummaryStatistics s, long double discrepancyInSE) {
    const auto regression = reference::ComputeReferenceRegression(s);
    const auto prediction = reference::PredictionFor(s, regression);
    s.CaseScores(1) = prediction.predicted + discrepancyInSE * prediction.se;
    return s;
}

double D(long double v) {
    return static_cast<double>(v);
}

// ---------------------------------------------------------------------------
// The reference table: k = 1 to 5, N from k + 2 to 1000, discrepancies from
// 0.1 to 6 standard errors in both directions, all three interval kinds.
//
// Tolerances and why:
// - predicted score, SE, t, Z-OP: 1e-9 relative (two exact routes that
//   differ only by rounding, about 1e-15 in practice);
// - one-tailed p (and so the percentage): 1e-8 relative (for even df the
//   closed form is used only where the rounding of its terms is below
//   that; beyond, and for odd df, the tail is computed directly);
// - Z-OP limits: 1e-8 (each non-centrality is found to 1e-10 of its
//   spread; the distribution function's own error of about 1e-10 moves it
//   by up to about 2e-9 of that; times sqrt(c), below 2 in every case here);
// - percentage limits: 1e-8 percentage points (the same, through the
//   normal density).
struct TableCase {
    int k;
    int n;
    long double discrepancy;  // in standard errors for an additional case
    IntervalKind interval;
};

std::vector<TableCase> TableCases() {
    std::vector<TableCase> cases;
    const long double discrepancies[] = {-6, -2.5L, -1, -0.1L, 0.1L, 1, 2.5L, 6};
    const IntervalKind kinds[] = {IntervalKind::TwoSided, IntervalKind::OneSidedLower,
                                  IntervalKind::OneSidedUpper};
    int turn = 0;
    for (int k = 1; k <= 5; ++k)
        for (int n : {k + 2, k + 3, 12, 45, 1000})
            for (long double m : discrepancies) cases.push_back({k, n, m, kinds[turn++ % 3]});
    return cases;
}

class ReferenceTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(ReferenceTable, AgreesWithTheIndependentComputation) {
    const TableCase c = GetParam();
    const auto seed = static_cast<std::uint32_t>(1000 * c.k + c.n);
    const SummaryStatistics s =
        WithDiscrepancy(RandomStats(c.k, c.n, seed, c.interval), c.discrepancy);
    const AnalysisOutcome o = Analyse(s);
    const auto regression = reference::ComputeReferenceRegression(s);
    const auto ref = reference::ComputeReferenceCase(s, regression);
    ASSERT_LT(ref.c, 4.0L) << "the tolerance on the Z-OP limits assumes sqrt(c) < 2";

    auto relative = [](long double actual, long double expected, long double tol,
                       const char* what) {
        EXPECT_LE(std::fabs(actual - expected), tol * std::fabs(expected))
            << what << ": " << D(actual) << " against " << D(expected);
    };
    relative(o.PredictedScore, ref.predicted, 1e-9L, "predicted score");
    relative(o.StandardErrorForCase, ref.se, 1e-9L, "SE");
    relative(o.Case.TValue, ref.t, 1e-9L, "t");
    relative(o.Case.ZOP, ref.zop, 1e-9L, "Z-OP");
    EXPECT_EQ(o.Case.DF, static_cast<long double>(c.n - c.k - 1));

    EXPECT_LE(std::fabs(o.Case.OneTailedP - ref.oneTailedP), 1e-8L * ref.oneTailedP)
        << D(o.Case.OneTailedP) << " against " << D(ref.oneTailedP);
    EXPECT_EQ(o.Case.TwoTailedP, 2 * o.Case.OneTailedP);
    EXPECT_EQ(o.Case.Percentage, 100 * o.Case.OneTailedP);

    EXPECT_NEAR(D(o.Case.ZOPLower), D(ref.zopLower), 1e-8);
    EXPECT_NEAR(D(o.Case.ZOPUpper), D(ref.zopUpper), 1e-8);
    EXPECT_NEAR(D(o.Case.PercentageLower), D(ref.percentageLower), 1e-8);
    EXPECT_NEAR(D(o.Case.PercentageUpper), D(ref.percentageUpper), 1e-8);
}

std::string TableCaseName(const ::testing::TestParamInfo<TableCase>& info) {
    const TableCase& c = info.param;
    std::string m = std::to_string(static_cast<int>(std::lround(10 * std::fabs(D(c.discrepancy)))));
    return "k" + std::to_string(c.k) + "_N" + std::to_string(c.n) +
           (c.discrepancy < 0 ? "_below" : "_above") + m + "tenths_" +
           (c.interval == IntervalKind::TwoSided        ? "two"
            : c.interval == IntervalKind::OneSidedLower ? "lower"
                                                        : "upper");
}

INSTANTIATE_TEST_SUITE_P(Cases, ReferenceTable, ::testing::ValuesIn(TableCases()), TableCaseName);

// ---------------------------------------------------------------------------
// Edge cases.

TEST(AnalyseCase, ObtainedEqualToPredicted) {
    // D = 0: t = 0, one-tailed p = 1 - 1/2 = 0.5, two-tailed 1, 50 %, Z-OP 0.
    // The obtained score is the predicted one only to rounding, so t is a
    // few 1e-16 and the p value half less a few 1e-17 (the tail at t = 0
    // itself is exactly 1/2: StudentTUpperTail's tests).
    // The limits are then symmetric: delta for p = 0.975 is minus that for
    // 0.025 (F_nct(0; df, delta) = Phi(-delta)), so the Z-OP limits are
    // opposite and the percentage limits add up to 100 (1e-8 as in the
    // table).
    const SummaryStatistics s = WithDiscrepancy(RandomStats(3, 25, 7), 0);
    const AnalysisOutcome o = Analyse(s);
    EXPECT_NEAR(D(o.Case.TValue), 0.0, 1e-15);
    EXPECT_NEAR(D(o.Case.OneTailedP), 0.5, 1e-15);
    EXPECT_NEAR(D(o.Case.TwoTailedP), 1.0, 2e-15);
    EXPECT_NEAR(D(o.Case.Percentage), 50.0, 1e-13);
    EXPECT_NEAR(D(o.Case.ZOP), 0.0, 1e-15);
    EXPECT_NEAR(D(o.Case.ZOPLower + o.Case.ZOPUpper), 0.0, 1e-8);
    EXPECT_LT(o.Case.ZOPLower, 0);
    EXPECT_NEAR(D(o.Case.PercentageLower + o.Case.PercentageUpper), 100.0, 1e-8);
}

TEST(AnalyseCase, OnePredictorAtItsMean) {
    // A = B = 0: SE = s_e sqrt((N + 1)/N). With the worked example
    // (s_e = sqrt(80), N = 6): SE = sqrt(80 * 7/6). Tolerance 1e-17 relative.
    const auto s = MakeStats(1, 6, {50, 100}, {10, 15}, {57, 100}, {{1, 0.6L}, {0.6L, 1}});
    const AnalysisOutcome o = Analyse(s);
    EXPECT_NEAR(D(o.PredictedScore), 50.0, 1e-15);
    const long double expected = std::sqrt(80.0L * 7.0L / 6.0L);
    EXPECT_LE(std::fabs(o.StandardErrorForCase - expected), 1e-17L * expected);
    // t = 7 / SE; Z-OP = 7 / 8.
    EXPECT_LE(std::fabs(o.Case.TValue - 7 / expected), 1e-17L * (7 / expected));
    EXPECT_NEAR(D(o.Case.ZOP), 0.875, 1e-17);
}

TEST(AnalyseCase, StandardErrorDividesTheQuadraticFormByNMinusOne) {
    // Two correlated predictors, the case away from their means, N = 8.
    // With z' R^-1 z = Q, SE = s_e sqrt(1 + 1/N + Q/(N - 1)); the variant
    // (s_e/sqrt(N)) sqrt(N + 1 + Q) = s_e sqrt(1 + 1/N + Q/N) is smaller.
    // Here r_12 = 0.5, z = (1, -1): Q = (1 + 1 + 2 * 0.5)/(1 - 0.25) = 4
    // (R^-1 = [[1, -0.5], [-0.5, 1]] / 0.75, so Q = (1 + 1 + 1)/0.75).
    const auto s = MakeStats(2, 8, {0, 10, 20}, {1, 2, 4}, {0, 12, 16},
                             {{1, 0.3L, 0.2L}, {0.3L, 1, 0.5L}, {0.2L, 0.5L, 1}});
    const AnalysisOutcome o = Analyse(s);
    const long double se = o.Regression.StandardErrorOfEstimate;
    const long double mended = se * std::sqrt(1 + 1.0L / 8 + 4.0L / 7);
    const long double variant = se * std::sqrt(1 + 1.0L / 8 + 4.0L / 8);
    EXPECT_LE(std::fabs(o.StandardErrorForCase - mended), 1e-17L * mended);
    EXPECT_GT(std::fabs(o.StandardErrorForCase - variant), 1e-3L * mended);
}

TEST(AnalyseCase, MirrorImageCases) {
    // D and -D: the same |t|, p values, percentage and percentage limits
    // (all built on |D|); Z-OP changes sign and its limits change sign and
    // swap (the case above reuses the searches of the case below, mirrored;
    // its |D| differs from the other's by rounding).
    for (int k : {1, 4}) {
        const SummaryStatistics below = WithDiscrepancy(RandomStats(k, 30, 55), -2.2L);
        SummaryStatistics above = below;
        above.CaseScores(1) = 2 * Analyse(below).PredictedScore - below.CaseScores(1);
        const AnalysisOutcome b = Analyse(below);
        const AnalysisOutcome a = Analyse(above);
        EXPECT_NEAR(D(a.Case.TValue), -D(b.Case.TValue), 1e-12);
        EXPECT_NEAR(D(a.Case.OneTailedP), D(b.Case.OneTailedP), 1e-15);
        EXPECT_NEAR(D(a.Case.TwoTailedP), D(b.Case.TwoTailedP), 1e-15);
        EXPECT_NEAR(D(a.Case.Percentage), D(b.Case.Percentage), 1e-13);
        EXPECT_NEAR(D(a.Case.PercentageLower), D(b.Case.PercentageLower), 1e-9);
        EXPECT_NEAR(D(a.Case.PercentageUpper), D(b.Case.PercentageUpper), 1e-9);
        EXPECT_NEAR(D(a.Case.ZOP), -D(b.Case.ZOP), 1e-12);
        EXPECT_NEAR(D(a.Case.ZOPLower), -D(b.Case.ZOPUpper), 1e-9);
        EXPECT_NEAR(D(a.Case.ZOPUpper), -D(b.Case.ZOPLower), 1e-9);
    }
}

TEST(AnalyseCase, OneSidedLimitsLieInsideTwoSidedOnes) {
    for (long double m : {-3.0L, -0.4L, 1.5L}) {
        SummaryStatistics s = WithDiscrepancy(RandomStats(2, 40, 99), m);
        const AnalysisOutcome two = Analyse(s);
        s.Interval = IntervalKind::OneSidedLower;
        const AnalysisOutcome one = Analyse(s);
        EXPECT_GT(one.Case.PercentageLower, two.Case.PercentageLower) << D(m);
        EXPECT_LT(one.Case.PercentageUpper, two.Case.PercentageUpper) << D(m);
        EXPECT_GT(one.Case.ZOPLower, two.Case.ZOPLower) << D(m);
        EXPECT_LT(one.Case.ZOPUpper, two.Case.ZOPUpper) << D(m);
        // Every interval holds its point estimate.
        EXPECT_LT(one.Case.ZOPLower, one.Case.ZOP);
        EXPECT_GT(one.Case.ZOPUpper, one.Case.ZOP);
        EXPECT_LT(one.Case.PercentageLower, one.Case.Percentage);
        EXPECT_GT(one.Case.PercentageUpper, one.Case.Percentage);
    }
}

TEST(AnalyseCase, FarBelowThePrediction) {
    // 25 standard errors below with N = 30, where the normal approximation
    // that starts each search is furthest off; checked against the
    // reference with the table's tolerances.
    const SummaryStatistics s = WithDiscrepancy(RandomStats(2, 30, 3), -25);
    const AnalysisOutcome o = Analyse(s);
    const auto ref = reference::ComputeReferenceCase(s, reference::ComputeReferenceRegression(s));
    EXPECT_LT(o.Case.ZOPUpper, -1);
    EXPECT_NEAR(D(o.Case.ZOPLower), D(ref.zopLower), 1e-8);
    EXPECT_NEAR(D(o.Case.ZOPUpper), D(ref.zopUpper), 1e-8);
    EXPECT_NEAR(D(o.Case.PercentageLower), D(ref.percentageLower), 1e-8);
    EXPECT_NEAR(D(o.Case.PercentageUpper), D(ref.percentageUpper), 1e-8);
}

TEST(AnalyseCase, ClearsItsOutputsOnEntry) {
    // Results of an earlier case must not survive into a later one.
    const SummaryStatistics s = WithDiscrepancy(RandomStats(1, 10, 5), 1);
    const AnalysisOutcome first = Analyse(s);
    CaseInput input;
    input.SampleSize = 10;
    input.PredictorCount = 1;
    input.PredictorMeans(1) = 0;
    input.PredictorSDs(1) = 1;
    input.PredictorCorrelations(1, 1) = 1;
    input.Coefficients(1) = 0.5L;
    input.Intercept = 2;
    input.StandardErrorOfEstimate = 1;
    input.ResidualSD = 0.9L;
    input.CriterionScore = 2;
    input.PredictorScores(1) = 0;
    CaseResults results = first.Case;
    long double predicted = 123;
    long double se = 456;
    AnalyseCase(input, true, results, 95, predicted, se);
    // D = 0 exactly: predicted 2, SE = sqrt(1 + 1/10).
    EXPECT_EQ(predicted, 2.0L);
    EXPECT_NEAR(D(se), std::sqrt(1.1), 1e-15);
    EXPECT_EQ(results.TValue, 0.0L);
    EXPECT_EQ(results.Percentage, 50.0L);
}

// ---------------------------------------------------------------------------
// Far from the prediction, and beyond the range of the non-central t.

// The statistics of examples/memory.txt with sample size n (the case's
// criterion score is then set by the test).
SummaryStatistics MemoryExample(int n) {
    return MakeStats(3, n, {50, 45, 13.5L, 48}, {10, 16, 3, 9.5L}, {31, 62, 16, 55},
                     {{1, -0.4L, 0.35L, 0.5L},
                      {-0.4L, 1, -0.2L, 0.1L},
                      {0.35L, -0.2L, 1, 0.45L},
                      {0.5L, 0.1L, 0.45L, 1}});
}

long double BoostUpperTail(long double df, long double t) {
    const boost::math::students_t_distribution<long double> reference(df);
    return boost::math::cdf(boost::math::complement(reference, std::fabs(t)));
}

TEST(AnalyseCase, FarTailsKeepTheirRelativePrecision) {
    // 40 and 1000 standard errors below the prediction with the example's
    // statistics (116 df). The one-tailed p against Boost's t tail (1e-11
    // relative), where 1 - F gave 0 and 1.1e-16. At 40 SE the percentage
    // limits are about 1.5e-455 and 1.3e-271, where the Simpson-integrated
    // normal distribution function gave 5.03e-8 for both; checked against
    // 100 Phi(sqrt(c) delta) with delta and Phi from Boost in long double,
    // to 1e-6 relative (Phi's relative error at -45 is 45 times the
    // absolute error of its argument, some 1e-9 here). At 1000 SE the
    // limits lie below the smallest long double and are 0.
    for (const long double m : {-40.0L, -1000.0L}) {
        const SummaryStatistics s = WithDiscrepancy(MemoryExample(120), m);
        const AnalysisOutcome o = Analyse(s);
        const long double expected = BoostUpperTail(116, o.Case.TValue);
        EXPECT_GT(o.Case.OneTailedP, 0) << D(m);
        EXPECT_LE(std::fabs(o.Case.OneTailedP - expected), 1e-11L * expected) << D(m);
        EXPECT_EQ(o.Case.Percentage, 100 * o.Case.OneTailedP);
        if (m == -40) {
            const reference::ExactLimits exact =
                reference::ComputeExactLimits(s, reference::ComputeReferenceRegression(s));
            EXPECT_LE(std::fabs(o.Case.PercentageLower / exact.percentageLower - 1), 1e-6L)
                << D(o.Case.PercentageLower) << " against " << D(exact.percentageLower);
            EXPECT_LE(std::fabs(o.Case.PercentageUpper / exact.percentageUpper - 1), 1e-6L)
                << D(o.Case.PercentageUpper) << " against " << D(exact.percentageUpper);
            EXPECT_NEAR(D(o.Case.ZOPLower), D(exact.zopLower), 1e-8);
            EXPECT_NEAR(D(o.Case.ZOPUpper), D(exact.zopUpper), 1e-8);
        } else {
            EXPECT_EQ(o.Case.PercentageLower, 0);
            EXPECT_EQ(o.Case.PercentageUpper, 0);
            EXPECT_LT(o.Case.ZOPLower, o.Case.ZOPUpper);
        }
    }
}

TEST(RunAnalysis, TheInputThatLoopedForEverFinishesWithTheRightLimits) {
    // The example's statistics with N = 999,999 and a criterion score of 0
    // or of 100 (t about -6.7 and 6.9): a search met the non-central t at
    // df 999995, Delta -3072 and t -3684.92, whose series never ended.
    // Checked against the independent computation: p to 1e-11 relative,
    // the Z-OP limits to 1e-8 and the percentage limits (about 1e-9
    // percent) to 1e-6 relative.
    for (const long double criterion : {0.0L, 100.0L}) {
        SummaryStatistics s = MemoryExample(999999);
        s.CaseScores(1) = criterion;
        const AnalysisOutcome o = Analyse(s);
        EXPECT_LE(std::fabs(o.Case.OneTailedP - BoostUpperTail(999995, o.Case.TValue)),
                  1e-11L * o.Case.OneTailedP);
        const reference::ExactLimits exact =
            reference::ComputeExactLimits(s, reference::ComputeReferenceRegression(s));
        EXPECT_NEAR(D(o.Case.ZOPLower), D(exact.zopLower), 1e-8) << D(criterion);
        EXPECT_NEAR(D(o.Case.ZOPUpper), D(exact.zopUpper), 1e-8) << D(criterion);
        EXPECT_LE(std::fabs(o.Case.PercentageLower / exact.percentageLower - 1), 1e-6L);
        EXPECT_LE(std::fabs(o.Case.PercentageUpper / exact.percentageUpper - 1), 1e-6L);
    }
}

TEST(AnalyseCase, LimitsBeyondTheRangeAreBoundsThatSayWhichSide) {
    // With the example's statistics, 10,000 standard errors below the
    // prediction the lower Z-OP limit (and the lower percentage limit) needs
    // a non-centrality below -65536, the most negative the non-central t
    // accepts, while the upper one does not; 100,000 below, both do. A
    // limit beyond holds the bound sqrt(c) (-65536) (or 100 Phi of it, a
    // positive number, however small) and says that the limit lies below.
    // Above the prediction the same holds mirrored.
    const SummaryStatistics base = MemoryExample(120);
    const auto regression = reference::ComputeReferenceRegression(base);
    const long double rootC = std::sqrt(reference::PredictionFor(base, regression).c);
    const long double bound = rootC * LargestNoncentrality();

    const AnalysisOutcome below = Analyse(WithDiscrepancy(base, -10000));
    EXPECT_EQ(below.Case.ZOPLowerPlace, LimitPlace::Below);
    EXPECT_NEAR(D(below.Case.ZOPLower), D(-bound), 1e-9 * D(bound));
    EXPECT_EQ(below.Case.ZOPUpperPlace, LimitPlace::Exact);
    EXPECT_GT(below.Case.ZOPUpper, -bound);
    EXPECT_LT(below.Case.ZOPUpper, 0);
    EXPECT_EQ(below.Case.PercentageLowerPlace, LimitPlace::Below);
    EXPECT_GT(below.Case.PercentageLower, 0);
    EXPECT_EQ(below.Case.PercentageUpperPlace, LimitPlace::Exact);

    const AnalysisOutcome above = Analyse(WithDiscrepancy(base, 10000));
    EXPECT_EQ(above.Case.ZOPUpperPlace, LimitPlace::Above);
    EXPECT_NEAR(D(above.Case.ZOPUpper), D(bound), 1e-9 * D(bound));
    EXPECT_EQ(above.Case.ZOPLowerPlace, LimitPlace::Exact);
    EXPECT_NEAR(D(above.Case.ZOPLower), -D(below.Case.ZOPUpper), 1e-9 * D(bound));
    EXPECT_EQ(above.Case.PercentageLowerPlace, LimitPlace::Below);
    EXPECT_EQ(above.Case.PercentageUpperPlace, LimitPlace::Exact);

    const AnalysisOutcome farBelow = Analyse(WithDiscrepancy(base, -100000));
    for (const LimitPlace place :
         {farBelow.Case.ZOPLowerPlace, farBelow.Case.ZOPUpperPlace,
          farBelow.Case.PercentageLowerPlace, farBelow.Case.PercentageUpperPlace})
        EXPECT_EQ(place, LimitPlace::Below);
    EXPECT_NEAR(D(farBelow.Case.ZOPUpper), D(-bound), 1e-9 * D(bound));
}

}  // namespace

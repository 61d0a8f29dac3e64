// The four confidence limits against an independent full-precision
// computation: the covariance route of reference_model.h for the case's
// statistics, and each non-centrality found with Boost.Math's non-central
// t distribution in long double and the TOMS 748 solver to 62 bits
// (ExactNoncentrality), turned into percentages with Boost's normal
// distribution function in long double.
//
// Tolerance 1e-10 on the Z-OP limits and 1e-9 percentage points on the
// percentage limits. The analysis finds each non-centrality from a
// distribution function precise to a few 1e-17 (the ladder of incomplete
// betas with exact log-gamma values), by Newton steps that stop when the
// predicted error is below 1e-12 of the root's spread; the bracket and
// Brent's method, which take over where that does not serve, stop at
// 1e-12 of it too. The printed digits of every
// limit must equal those of the exact value, except where the exact value
// lies within 1e-7 of a rounding boundary.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis_fixtures.h"
#include "recording_messages.h"
#include "reference_model.h"
#include "run_analysis.h"
#include "text_format.h"

namespace {

using LD = long double;

struct LimitCase {
    int k;
    int n;
    LD discrepancy;  // in standard errors for an additional case
    IntervalKind interval;
};

// k 1 to 5, N from 10 to 10^5, discrepancies from 0.3 to 40 standard
// errors on both sides, the three interval kinds in turn. Boost's
// non-central t is exact to a few thousand of non-centrality, which keeps
// N = 10^5 within 10 standard errors (a non-centrality of about 3,200).
std::vector<LimitCase> LimitCases() {
    std::vector<LimitCase> cases;
    const LD discrepancies[] = {-40, -6, -2.5L, -0.8L, 0.3L, 1.7L, 4, 40};
    const IntervalKind kinds[] = {IntervalKind::TwoSided, IntervalKind::OneSidedLower,
                                  IntervalKind::OneSidedUpper};
    int turn = 0;
    for (int k = 1; k <= 5; ++k)
        for (int n : {10, 40, 120, 1000, 10000, 100000})
            for (int j = 0; j < 3; ++j) {
                LD m = discrepancies[(turn + 3 * j) % 8];
                if (n == 100000 && std::fabs(m) > 10) m = m / 4;
                cases.push_back({k, n, m, kinds[turn % 3]});
                ++turn;
            }
    return cases;
}

// The number as the report prints it, and whether the exact value lies
// within 1e-7 of a boundary of that rounding.
std::string Printed(LD value, const char* format) {
    return FormatText(format, {value});
}
bool NearBoundary(LD value, int decimals) {
    const LD scaled = value * std::pow(10.0L, decimals);
    return std::fabs(scaled - std::floor(scaled) - 0.5L) * std::pow(10.0L, -decimals) < 1e-7L;
}

class ExactLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(ExactLimits, AgreeWithTheFullPrecisionComputation) {
    const LimitCase c = GetParam();
    const auto seed = static_cast<std::uint32_t>(7919 * c.k + c.n);
    SummaryStatistics s = fixtures::RandomStats(c.k, c.n, seed, c.interval);
    const auto regression = reference::ComputeReferenceRegression(s);
    const auto prediction = reference::PredictionFor(s, regression);
    s.CaseScores(1) = prediction.predicted + c.discrepancy * prediction.se;

    RecordingMessages messages;
    const AnalysisOutcome o = RunAnalysis(s, messages);
    ASSERT_FALSE(o.NotPositiveDefinite);
    const reference::ExactLimits exact = reference::ComputeExactLimits(s, regression);

    const CaseResults& r = o.Case;
    for (const LimitPlace place :
         {r.PercentageLowerPlace, r.PercentageUpperPlace, r.ZOPLowerPlace, r.ZOPUpperPlace})
        EXPECT_EQ(place, LimitPlace::Exact);
    EXPECT_NEAR(static_cast<double>(r.ZOPLower), static_cast<double>(exact.zopLower), 1e-10);
    EXPECT_NEAR(static_cast<double>(r.ZOPUpper), static_cast<double>(exact.zopUpper), 1e-10);
    EXPECT_NEAR(static_cast<double>(r.PercentageLower), static_cast<double>(exact.percentageLower),
                1e-9);
    EXPECT_NEAR(static_cast<double>(r.PercentageUpper), static_cast<double>(exact.percentageUpper),
                1e-9);

    struct Printing {
        LD actual, expected;
        const char* format;
        int decimals;
    };
    for (const Printing& p : {Printing{r.ZOPLower, exact.zopLower, "%3.3f", 3},
                              Printing{r.ZOPUpper, exact.zopUpper, "%3.3f", 3},
                              Printing{r.PercentageLower, exact.percentageLower, "%1.4f", 4},
                              Printing{r.PercentageUpper, exact.percentageUpper, "%1.4f", 4}}) {
        if (NearBoundary(p.expected, p.decimals)) continue;
        EXPECT_EQ(Printed(p.actual, p.format), Printed(p.expected, p.format));
    }
}

std::string LimitCaseName(const ::testing::TestParamInfo<LimitCase>& info) {
    const LimitCase& c = info.param;
    const long tenths = std::lround(10 * std::fabs(static_cast<double>(c.discrepancy)));
    return "k" + std::to_string(c.k) + "_N" + std::to_string(c.n) +
           (c.discrepancy < 0 ? "_below" : "_above") + std::to_string(tenths) + "tenths_" +
           (c.interval == IntervalKind::TwoSided        ? "two"
            : c.interval == IntervalKind::OneSidedLower ? "lower"
                                                        : "upper");
}

INSTANTIATE_TEST_SUITE_P(Table, ExactLimits, ::testing::ValuesIn(LimitCases()), LimitCaseName);

TEST(ExactLimits, TheReportedCaseWithAWrongFourthDecimal) {
    // The example's statistics with case scores 63.16, 26.72, 14.91 and
    // 35.79: the upper limit on the percentage is 6.4276% (the exact value
    // above, 100 Phi(sqrt(c) delta) with delta from Boost), where a
    // Simpson-integrated normal distribution function printed 6.4262%.
    const SummaryStatistics s = fixtures::MakeStats(3, 120, {50, 45, 13.5L, 48}, {10, 16, 3, 9.5L},
                                                    {63.16L, 26.72L, 14.91L, 35.79L},
                                                    {{1, -0.4L, 0.35L, 0.5L},
                                                     {-0.4L, 1, -0.2L, 0.1L},
                                                     {0.35L, -0.2L, 1, 0.45L},
                                                     {0.5L, 0.1L, 0.45L, 1}});
    RecordingMessages messages;
    const AnalysisOutcome o = RunAnalysis(s, messages);
    const reference::ExactLimits exact =
        reference::ComputeExactLimits(s, reference::ComputeReferenceRegression(s));
    EXPECT_EQ(Printed(exact.percentageUpper, "%1.4f"), "6.4276");
    EXPECT_EQ(Printed(o.Case.PercentageUpper, "%1.4f"), "6.4276");
    EXPECT_NEAR(static_cast<double>(o.Case.PercentageUpper),
                static_cast<double>(exact.percentageUpper), 1e-8);
}

}  // namespace

// Tests of the run core: the positive-definiteness gate, the predictor
// split, the interval kinds, the refusal of results that are not finite,
// and independence of concurrent runs. Reference values are hand-derived
// (stated beside each case) or come from a sequential run of the same
// input.

#include "run_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "analysis_error.h"
#include "analysis_fixtures.h"
#include "recording_messages.h"

namespace {

using fixtures::MakeStats;
using fixtures::RandomStats;

bool SameVectors(const tVector& a, const tVector& b) {
    for (int i = 1; i <= kMatrixSize; ++i)
        if (a(i) != b(i)) return false;
    return true;
}

// Exact equality of every number of two outcomes.
bool SameOutcome(const AnalysisOutcome& a, const AnalysisOutcome& b) {
    const RegressionResults& p = a.Regression;
    const RegressionResults& q = b.Regression;
    const CaseResults& x = a.Case;
    const CaseResults& y = b.Case;
    return a.NotPositiveDefinite == b.NotPositiveDefinite &&
           SameVectors(p.StandardizedCoefficients, q.StandardizedCoefficients) &&
           SameVectors(p.Coefficients, q.Coefficients) &&
           SameVectors(p.SquaredSemipartial, q.SquaredSemipartial) && p.Intercept == q.Intercept &&
           p.MultipleR == q.MultipleR && p.RSquared == q.RSquared &&
           p.AdjustedRSquared == q.AdjustedRSquared && p.FValue == q.FValue &&
           p.FProbability == q.FProbability && p.DF1 == q.DF1 && p.DF2 == q.DF2 &&
           p.StandardErrorOfEstimate == q.StandardErrorOfEstimate && p.ResidualSD == q.ResidualSD &&
           x.TValue == y.TValue && x.DF == y.DF && x.OneTailedP == y.OneTailedP &&
           x.TwoTailedP == y.TwoTailedP && x.Percentage == y.Percentage &&
           x.PercentageLower == y.PercentageLower && x.PercentageUpper == y.PercentageUpper &&
           x.ZOP == y.ZOP && x.ZOPLower == y.ZOPLower && x.ZOPUpper == y.ZOPUpper &&
           x.PercentageLowerPlace == y.PercentageLowerPlace &&
           x.PercentageUpperPlace == y.PercentageUpperPlace && x.ZOPLowerPlace == y.ZOPLowerPlace &&
           x.ZOPUpperPlace == y.ZOPUpperPlace && a.PredictedScore == b.PredictedScore &&
           a.StandardErrorForCase == b.StandardErrorForCase;
}

TEST(RunAnalysis, NotPositiveDefiniteStopsBeforeTheRegression) {
    // r23 = 0.9, r24 = 0.9, r34 = -0.9: the predictors' 3 x 3 block has
    // determinant 1 - 3(0.81) - 2(0.729) < 0, so the matrix fails the test.
    const auto s = MakeStats(3, 20, {10, 20, 30, 40}, {1, 2, 3, 4}, {12, 20, 30, 40},
                             {{1, 0.2L, 0.3L, 0.1L},
                              {0.2L, 1, 0.9L, 0.9L},
                              {0.3L, 0.9L, 1, -0.9L},
                              {0.1L, 0.9L, -0.9L, 1}});
    RecordingMessages messages;
    const AnalysisOutcome o = RunAnalysis(s, messages);
    EXPECT_TRUE(o.NotPositiveDefinite);
    EXPECT_TRUE(messages.entries.empty());
    // Neither the regression nor the case inference ran: every number is
    // still 0.
    AnalysisOutcome untouched;
    untouched.NotPositiveDefinite = true;
    EXPECT_TRUE(SameOutcome(o, untouched));
}

TEST(RunAnalysis, OnePredictorWorkedExampleEndToEnd) {
    // k = 1: the mask selects variable 2 alone and the predictors' matrix is
    // the 1 x 1 matrix 1. The worked regression (b = 0.4, a = 10,
    // s_e = sqrt(80)) with a case scoring 130 on the predictor and 40 on the
    // criterion: Y-hat = 10 + 0.4 * 130 = 62, D = -22, z = 2,
    // c = 1/6 + 4/5, SE = sqrt(80 (1 + c)) = sqrt(80 * 59/30).
    const auto s = MakeStats(1, 6, {50, 100}, {10, 15}, {40, 130}, {{1, 0.6L}, {0.6L, 1}});
    RecordingMessages messages;
    const AnalysisOutcome o = RunAnalysis(s, messages);
    ASSERT_FALSE(o.NotPositiveDefinite);
    EXPECT_NEAR(static_cast<double>(o.PredictedScore), 62.0, 1e-15);
    const long double se = std::sqrt(80.0L * 59.0L / 30.0L);
    EXPECT_LE(std::fabs(o.StandardErrorForCase - se), 1e-17L * se);
    EXPECT_LE(std::fabs(o.Case.TValue + 22 / se), 1e-17L * (22 / se));
    EXPECT_EQ(o.Case.DF, 4.0L);
    EXPECT_NEAR(static_cast<double>(o.Case.ZOP), -22.0 / 8.0, 1e-17);
}

TEST(RunAnalysis, OneSidedKindsComputeTheSameLimits) {
    SummaryStatistics s = RandomStats(3, 25, 11);
    s.CaseScores(1) -= 2 * s.SDs(1);
    RecordingMessages messages;
    s.Interval = IntervalKind::OneSidedLower;
    const AnalysisOutcome lower = RunAnalysis(s, messages);
    s.Interval = IntervalKind::OneSidedUpper;
    const AnalysisOutcome upper = RunAnalysis(s, messages);
    s.Interval = IntervalKind::TwoSided;
    const AnalysisOutcome two = RunAnalysis(s, messages);
    EXPECT_TRUE(SameOutcome(lower, upper));
    EXPECT_NE(lower.Case.ZOPLower, two.Case.ZOPLower);
}

struct NonFiniteCase {
    const char* name;
    SummaryStatistics stats;
    const char* quantity;  // what the message must name
};

std::vector<NonFiniteCase> NonFiniteCases() {
    const std::initializer_list<std::initializer_list<long double>> r = {{1, 0.5L}, {0.5L, 1}};
    // A criterion SD of 0 makes s_e = 0, so SE = 0 and t = D/0 (or 0/0).
    // A predictor SD of 0 makes b = s_y/0 infinite.
    // A criterion SD of 1e4000 is finite as a long double, but the
    // coefficient b = 0.5 * 1e4000 lies beyond the range of a double.
    // With s_y = 4 and s_x = 1, b = 2: a predictor score of 1e308 predicts
    // 2e308, beyond the double range although every input is a double;
    // with 0.75e308 the prediction fits but the discrepancy from an
    // obtained score of -1.7e308 (-3.2e308) does not.
    return {
        {"criterion SD of 0", MakeStats(1, 10, {5, 5}, {0, 1}, {6, 5}, r), "the t value"},
        {"criterion SD of 0 with the case on the line", MakeStats(1, 10, {5, 5}, {0, 1}, {5, 5}, r),
         "the t value"},
        {"predictor SD of 0", MakeStats(1, 10, {5, 5}, {1, 0}, {6, 5}, r),
         "the regression coefficient of predictor 1"},
        {"criterion SD beyond the double range", MakeStats(1, 10, {5, 5}, {1e4000L, 1}, {6, 5}, r),
         "the regression coefficient of predictor 1"},
        {"prediction beyond the double range",
         MakeStats(1, 10, {5, 5}, {4, 1}, {1.7e308L, 1e308L}, r), "the predicted score"},
        {"discrepancy beyond the double range",
         MakeStats(1, 10, {5, 5}, {4, 1}, {-1.7e308L, 0.75e308L}, r),
         "the discrepancy between the obtained and predicted scores"},
    };
}

TEST(RunAnalysis, ResultsThatAreNotFiniteEndTheRunWithAClearError) {
    for (const auto& c : NonFiniteCases()) {
        RecordingMessages messages;
        try {
            RunAnalysis(c.stats, messages);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const EAnalysisError& e) {
            const std::string text = e.what();
            EXPECT_EQ(text, std::string("The analysis could not produce finite results: ") +
                                c.quantity +
                                " is not a finite number. Check the summary statistics and the "
                                "case's scores.")
                << c.name;
        }
        EXPECT_TRUE(messages.entries.empty()) << c.name;
    }
}

TEST(RunAnalysis, ConcurrentRunsMatchSequentialOnes) {
    // The batch mode of the command line runs analyses on several threads;
    // nothing may be shared between them.
    std::vector<SummaryStatistics> inputs;
    for (int i = 0; i < 8; ++i) {
        SummaryStatistics s =
            RandomStats(1 + i % 5, 15 + 7 * i, static_cast<std::uint32_t>(300 + i));
        s.CaseScores(1) += (i % 2 ? 1 : -1) * (0.5L + i) * s.SDs(1);
        inputs.push_back(s);
    }
    std::vector<AnalysisOutcome> sequential;
    for (const auto& s : inputs) {
        RecordingMessages messages;
        sequential.push_back(RunAnalysis(s, messages));
    }
    std::vector<AnalysisOutcome> parallel(inputs.size());
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            RecordingMessages messages;
            for (std::size_t i = static_cast<std::size_t>(t); i < inputs.size(); i += 4)
                parallel[i] = RunAnalysis(inputs[i], messages);
        });
    for (auto& thread : threads) thread.join();
    for (std::size_t i = 0; i < inputs.size(); ++i)
        EXPECT_TRUE(SameOutcome(parallel[i], sequential[i])) << "input " << i;
}

TEST(AnalysisModel, OneModelGivesEachCaseExactlyWhatRunAnalysisGives) {
    // A batch builds the regression once and analyses every row's scores
    // against it; every number must be the one a full run of the summary
    // statistics with those scores gives. Cases near, far below and far
    // above their prediction, for one to five predictors and all three
    // interval kinds.
    for (int k = 1; k <= 5; ++k) {
        const IntervalKind kind = static_cast<IntervalKind>(k % 3);
        const SummaryStatistics base =
            RandomStats(k, 20 + 30 * k, static_cast<std::uint32_t>(700 + k), kind);
        const AnalysisModel model = BuildAnalysisModel(base);
        ASSERT_FALSE(model.NotPositiveDefinite);
        for (const long double shift : {-40.0L, -2.0L, 0.0L, 0.7L, 12.0L}) {
            SummaryStatistics s = base;
            s.CaseScores(1) += shift * s.SDs(1);
            s.CaseScores(2) -= 0.5L * s.SDs(2);
            RecordingMessages messages;
            EXPECT_TRUE(SameOutcome(AnalyseScores(model, s.CaseScores), RunAnalysis(s, messages)))
                << "k " << k << ", shift " << static_cast<double>(shift);
        }
    }
}

TEST(AnalysisModel, KnowsAMatrixThatIsNotPositiveDefinite) {
    // The three-predictor matrix of the gate test above.
    const auto s = MakeStats(3, 30, {0, 0, 0, 0}, {1, 1, 1, 1}, {0, 0, 0, 0},
                             {{1, 0.1L, 0.1L, 0.1L},
                              {0.1L, 1, 0.9L, 0.9L},
                              {0.1L, 0.9L, 1, -0.9L},
                              {0.1L, 0.9L, -0.9L, 1}});
    EXPECT_TRUE(BuildAnalysisModel(s).NotPositiveDefinite);
}

}  // namespace

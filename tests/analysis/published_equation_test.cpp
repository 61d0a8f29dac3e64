// Tests of the analysis of a case against a published regression
// equation. Two kinds of evidence:
// - consistency: an equation built from summary statistics by the
//   regression gives the same case results as the analysis from those
//   summary statistics, over a table of k, N and cases near and far from
//   their prediction;
// - an independent hand computation for one predictor, with Student t
//   probabilities from Boost.Math and confidence limits from Boost's
//   non-central t (reference_model.h).

#include "published_equation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <string>
#include <vector>

#include "analysis_error.h"
#include "analysis_fixtures.h"
#include "recording_messages.h"
#include "reference_model.h"
#include "run_analysis.h"

namespace {

using fixtures::EquationFromSummary;
using fixtures::RandomStats;

double D(long double v) {
    return static_cast<double>(v);
}

// |a - b| within relative of the larger magnitude (two zeros agree).
void ExpectRelative(Extended a, Extended b, long double relative, const std::string& what) {
    const Extended scale = std::max(std::fabs(a), std::fabs(b));
    EXPECT_LE(std::fabs(a - b), relative * scale) << what << ": " << D(a) << " against " << D(b);
}

void ExpectSameCase(const AnalysisOutcome& summary, const EquationOutcome& equation,
                    long double relative, const std::string& where) {
    const CaseResults& x = summary.Case;
    const CaseResults& y = equation.Case;
    ExpectRelative(summary.PredictedScore, equation.PredictedScore, relative, where + " Y-hat");
    ExpectRelative(summary.StandardErrorForCase, equation.StandardErrorForCase, relative,
                   where + " SE");
    ExpectRelative(x.TValue, y.TValue, relative, where + " t");
    ExpectRelative(x.DF, y.DF, relative, where + " df");
    ExpectRelative(x.OneTailedP, y.OneTailedP, relative, where + " one-tailed p");
    ExpectRelative(x.TwoTailedP, y.TwoTailedP, relative, where + " two-tailed p");
    ExpectRelative(x.Percentage, y.Percentage, relative, where + " percentage");
    ExpectRelative(x.PercentageLower, y.PercentageLower, relative, where + " percentage lower");
    ExpectRelative(x.PercentageUpper, y.PercentageUpper, relative, where + " percentage upper");
    ExpectRelative(x.ZOP, y.ZOP, relative, where + " Z-OP");
    ExpectRelative(x.ZOPLower, y.ZOPLower, relative, where + " Z-OP lower");
    ExpectRelative(x.ZOPUpper, y.ZOPUpper, relative, where + " Z-OP upper");
}

// ---------------------------------------------------------------------------
// Consistency with the analysis from summary statistics.

struct ConsistencyCase {
    int k;
    int n;
    bool far;  // predictors 3.5 SDs out and the criterion 5 SEs off its prediction
    IntervalKind interval;
};

std::vector<ConsistencyCase> ConsistencyCases() {
    std::vector<ConsistencyCase> cases;
    const int sizes[] = {5, 12, 60, 700, 10000};
    const IntervalKind kinds[] = {IntervalKind::TwoSided, IntervalKind::OneSidedLower,
                                  IntervalKind::OneSidedUpper};
    int turn = 0;
    for (int k = 1; k <= 5; ++k)
        for (int n : sizes)
            for (bool far : {false, true})
                cases.push_back({k, std::max(n, k + 2), far, kinds[turn++ % 3]});
    return cases;
}

std::string CaseName(const testing::TestParamInfo<ConsistencyCase>& info) {
    const ConsistencyCase& c = info.param;
    return "k" + std::to_string(c.k) + "_N" + std::to_string(c.n) + (c.far ? "_far" : "_near");
}

class EquationConsistency : public testing::TestWithParam<ConsistencyCase> {};

TEST_P(EquationConsistency, SameCaseResultsAsTheAnalysisFromSummaryStatistics) {
    const ConsistencyCase& c = GetParam();
    SummaryStatistics s =
        RandomStats(c.k, c.n, 1000u + static_cast<unsigned>(c.k * 37 + c.n), c.interval);
    if (c.far)
        for (int i = 2; i <= c.k + 1; ++i)
            s.CaseScores(i) = s.Means(i) + (i % 2 == 0 ? 3.5L : -3.5L) * s.SDs(i);

    // Place the criterion score relative to the case's own prediction.
    RecordingMessages messages;
    const AnalysisOutcome probe = RunAnalysis(s, messages);
    ASSERT_FALSE(probe.NotPositiveDefinite);
    const long double offset = c.far ? (c.k % 2 == 0 ? 5.0L : -5.0L) : 0.2L;
    s.CaseScores(1) = probe.PredictedScore + offset * probe.StandardErrorForCase;

    RecordingMessages summaryMessages;
    const AnalysisOutcome summary = RunAnalysis(s, summaryMessages);
    ASSERT_FALSE(summary.NotPositiveDefinite);

    for (EquationAccuracy accuracy :
         {EquationAccuracy::StandardErrorOfEstimate, EquationAccuracy::RSquaredAndCriterionSD}) {
        const std::string where =
            accuracy == EquationAccuracy::StandardErrorOfEstimate ? "s_e given:" : "R^2 given:";
        const PublishedEquation equation = EquationFromSummary(s, summary.Regression, accuracy);
        RecordingMessages equationMessages;
        const EquationOutcome outcome = RunEquationAnalysis(equation, equationMessages);
        ASSERT_FALSE(outcome.NotPositiveDefinite);
        ExpectRelative(outcome.StandardErrorOfEstimate, summary.Regression.StandardErrorOfEstimate,
                       1e-15L, where + " s_e");
        ExpectRelative(outcome.ResidualSD, summary.Regression.ResidualSD, 1e-15L,
                       where + " residual SD");
        ExpectSameCase(summary, outcome, 1e-12L, where);
        EXPECT_EQ(equationMessages.entries, summaryMessages.entries) << where;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EquationConsistency, testing::ValuesIn(ConsistencyCases()),
                         CaseName);

// ---------------------------------------------------------------------------
// One predictor by hand.
//
// N = 25, a = 12.5, b = 0.8, predictor mean 40 and SD 8, s_e = 6; the case
// scores 52 on the predictor and 30 on the criterion:
//   Y-hat = 12.5 + 0.8 * 52 = 54.1,  D = 30 - 54.1 = -24.1,
//   SE = s_e sqrt(1 + 1/N + (x - mean)^2 / (s_x^2 (N - 1)))
//      = 6 sqrt(1 + 0.04 + 144 / 1536) = 6 sqrt(1.13375),
//   t = D / SE on N - 2 = 23 df,
//   residual SD = s_e sqrt(23 / 24), Z-OP = D / residual SD,
//   c = 0.13375, and the limits from t* = (D / s_e) / sqrt(c).
// The same equation stated as R^2 = 0.5 with s_y = sqrt(69) has
// s_e^2 = 69 * 0.5 * 24 / 23 = 36.
PublishedEquation HandEquation() {
    PublishedEquation e;
    e.PredictorCount = 1;
    e.SampleSize = 25;
    e.VariableNames = {"Naming       ", "Vocabulary   "};
    e.Intercept = 12.5L;
    e.Coefficients(1) = 0.8L;
    e.StandardErrorOfEstimate = 6;
    e.PredictorMeans(1) = 40;
    e.PredictorSDs(1) = 8;
    e.PredictorCorrelations(1, 1) = 1;
    e.CaseScores(1) = 30;
    e.CaseScores(2) = 52;
    return e;
}

TEST(EquationByHand, OnePredictorMatchesTheFormulas) {
    const PublishedEquation e = HandEquation();
    RecordingMessages messages;
    const EquationOutcome o = RunEquationAnalysis(e, messages);
    ASSERT_FALSE(o.NotPositiveDefinite);

    const long double se = 6 * std::sqrt(1.13375L);
    const long double t = -24.1L / se;
    EXPECT_NEAR(D(o.PredictedScore), 54.1, 1e-14);
    EXPECT_NEAR(D(o.StandardErrorForCase), D(se), 1e-14);
    EXPECT_NEAR(D(o.Case.TValue), D(t), 1e-14);
    EXPECT_EQ(o.Case.DF, 23);
    EXPECT_NEAR(D(o.StandardErrorOfEstimate), 6.0, 0);
    EXPECT_NEAR(D(o.ResidualSD), D(6 * std::sqrt(23.0L / 24.0L)), 1e-15);
    EXPECT_NEAR(D(o.Case.ZOP), D(-24.1L / (6 * std::sqrt(23.0L / 24.0L))), 1e-14);

    // Student t from Boost; 23 df is odd, so the closed form's nine-decimal
    // 2/pi leaves up to 3e-10 absolute.
    const boost::math::students_t_distribution<double> student(23);
    const double p = boost::math::cdf(student, D(t));
    EXPECT_NEAR(D(o.Case.OneTailedP), p, 3e-10);
    EXPECT_NEAR(D(o.Case.TwoTailedP), 2 * p, 6e-10);
    EXPECT_NEAR(D(o.Case.Percentage), 100 * p, 3e-8);

    // Limits from Boost's non-central t: the search stops within 2^-21 of
    // the root (times sqrt(c) < 1 here), the percentages within 1e-4 points.
    const double rootC = std::sqrt(0.13375);
    const double tStar = (-24.1 / 6) / rootC;
    const boost::math::normal_distribution<double> normal;
    EXPECT_NEAR(D(o.Case.ZOPLower), rootC * reference::ReferenceNoncentrality(23, tStar, 0.975),
                1e-6);
    EXPECT_NEAR(D(o.Case.ZOPUpper), rootC * reference::ReferenceNoncentrality(23, tStar, 0.025),
                1e-6);
    EXPECT_NEAR(
        D(o.Case.PercentageLower),
        100 * boost::math::cdf(normal, rootC * reference::ReferenceNoncentrality(23, tStar, 0.975)),
        1e-4);
    EXPECT_NEAR(
        D(o.Case.PercentageUpper),
        100 * boost::math::cdf(normal, rootC * reference::ReferenceNoncentrality(23, tStar, 0.025)),
        1e-4);
    EXPECT_LT(o.Case.ZOPLower, o.Case.ZOP);
    EXPECT_GT(o.Case.ZOPUpper, o.Case.ZOP);
}

TEST(EquationByHand, RSquaredWithTheCriterionSDGivesTheSameStandardErrorOfEstimate) {
    PublishedEquation fromR2 = HandEquation();
    fromR2.Accuracy = EquationAccuracy::RSquaredAndCriterionSD;
    fromR2.StandardErrorOfEstimate = 0;  // not used
    fromR2.RSquared = 0.5L;
    fromR2.CriterionSD = std::sqrt(69.0L);
    EXPECT_NEAR(D(EquationStandardErrorOfEstimate(fromR2)), 6.0, 1e-15);

    RecordingMessages messages;
    const EquationOutcome a = RunEquationAnalysis(HandEquation(), messages);
    const EquationOutcome b = RunEquationAnalysis(fromR2, messages);
    // Z-OP's residual SD is s_y sqrt(1 - R^2) = sqrt(34.5) either way.
    EXPECT_NEAR(D(b.ResidualSD), std::sqrt(34.5), 1e-15);
    AnalysisOutcome asSummary;
    asSummary.Case = a.Case;
    asSummary.PredictedScore = a.PredictedScore;
    asSummary.StandardErrorForCase = a.StandardErrorForCase;
    ExpectSameCase(asSummary, b, 1e-12L, "R^2 against s_e:");
}

TEST(EquationByHand, ACaseOnItsPredictionHasNoDiscrepancy) {
    // x = mean: SE = s_e sqrt(1 + 1/N); y = a + b x = 44.5.
    PublishedEquation e = HandEquation();
    e.CaseScores(2) = 40;
    e.CaseScores(1) = 44.5L;
    RecordingMessages messages;
    const EquationOutcome o = RunEquationAnalysis(e, messages);
    EXPECT_NEAR(D(o.StandardErrorForCase), D(6 * std::sqrt(1.04L)), 1e-14);
    EXPECT_EQ(o.Case.TValue, 0);
    EXPECT_EQ(o.Case.ZOP, 0);
    EXPECT_NEAR(D(o.Case.OneTailedP), 0.5, 1e-15);
    EXPECT_NEAR(D(o.Case.Percentage), 50.0, 1e-13);
}

// ---------------------------------------------------------------------------
// Refusals.

TEST(EquationAnalysis, PredictorsMatrixThatIsNotPositiveDefiniteStopsBeforeTheCase) {
    // r12 = 0.9, r13 = 0.9, r23 = -0.9: determinant 1 - 3(0.81) - 2(0.729) < 0.
    PublishedEquation e;
    e.PredictorCount = 3;
    e.SampleSize = 40;
    e.StandardErrorOfEstimate = 5;
    const long double r[3][3] = {{1, 0.9L, 0.9L}, {0.9L, 1, -0.9L}, {0.9L, -0.9L, 1}};
    for (int i = 1; i <= 3; ++i) {
        e.Coefficients(i) = 1;
        e.PredictorMeans(i) = 10;
        e.PredictorSDs(i) = 2;
        e.CaseScores(i + 1) = 12;
        for (int j = 1; j <= 3; ++j) e.PredictorCorrelations(i, j) = r[i - 1][j - 1];
    }
    RecordingMessages messages;
    const EquationOutcome o = RunEquationAnalysis(e, messages);
    EXPECT_TRUE(o.NotPositiveDefinite);
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_EQ(o.PredictedScore, 0);
    EXPECT_EQ(o.StandardErrorForCase, 0);
    EXPECT_EQ(o.StandardErrorOfEstimate, 0);
    EXPECT_EQ(o.Case.TValue, 0);
}

TEST(EquationAnalysis, ResultsThatAreNotFiniteEndTheAnalysisWithAnError) {
    RecordingMessages messages;
    // R^2 of 1 leaves no residual: s_e = 0 and t would be infinite.
    PublishedEquation perfect = HandEquation();
    perfect.Accuracy = EquationAccuracy::RSquaredAndCriterionSD;
    perfect.RSquared = 1;
    perfect.CriterionSD = 10;
    EXPECT_THROW(RunEquationAnalysis(perfect, messages), EAnalysisError);
    // R^2 above 1: the square root of a negative number.
    perfect.RSquared = 1.5L;
    try {
        RunEquationAnalysis(perfect, messages);
        ADD_FAILURE() << "no error";
    } catch (const EAnalysisError& e) {
        EXPECT_NE(std::string(e.what()).find("the standard error of estimate is not a finite"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace

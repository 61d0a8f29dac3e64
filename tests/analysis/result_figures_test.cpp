// The numbers behind the result figures: where the case's marks fall, the
// curve of discrepancies among controls and the area of its tail, the
// prediction interval, the axes and the label texts. References: the worked
// one-predictor example (hand-derived), and Boost.Math's Student t density,
// distribution function and quantile.

#include "result_figures.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/students_t.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "analysis_error.h"
#include "analysis_fixtures.h"
#include "published_equation.h"
#include "recording_messages.h"
#include "run_analysis.h"

namespace {

using fixtures::MakeStats;

// The check is EXPECT rather than ASSERT because GoogleTest's ASSERT macros can return only from
// functions without a value. A failure is therefore recorded and the calling test goes on with the
// outcome as it stands.
AnalysisOutcome Analyse(const SummaryStatistics& s) {
    RecordingMessages messages;
    const AnalysisOutcome outcome = RunAnalysis(s, messages);
    EXPECT_FALSE(outcome.NotPositiveDefinite);
    return outcome;
}

// The worked example: b = 0.4, a = 10, s_e = sqrt(80); the case scores 130
// on the predictor and `criterion` on the criterion, so Y-hat = 62.
SummaryStatistics Worked(long double criterion, IntervalKind kind = IntervalKind::TwoSided) {
    // In each list the criterion comes first and the predictor second, so {criterion, 130} is the
    // case's pair of scores. Y-hat = 10 + 0.4 * 130 = 62 does not depend on the criterion score,
    // which is why the tests can move the case from side to side by changing this argument alone.
    return MakeStats(1, 6, {50, 100}, {10, 15}, {criterion, 130}, {{1, 0.6L}, {0.6L, 1}}, kind);
}

// Trapezoid area under the curve on the tail side of the mark, plus the t
// tail beyond the end of the axis (Boost), which the curve does not reach.
double TailArea(const DiscrepancyFigure& f) {
    const boost::math::students_t_distribution<double> t(f.DF);
    double area = 0;
    // Starting at 1 pairs each point with the one before it. A segment counts only when it lies
    // wholly on the tail side, so the mark must itself be a point of the curve. Otherwise the
    // segment that straddles it would be dropped and the area would come out too small.
    for (std::size_t i = 1; i < f.Curve.size(); ++i) {
        const FigurePoint& a = f.Curve[i - 1];
        const FigurePoint& b = f.Curve[i];
        const bool inTail = f.Tail == TailSide::Lower ? b.X <= f.Discrepancy : a.X >= f.Discrepancy;
        if (inTail) area += (b.X - a.X) * (a.Y + b.Y) / 2;
    }
    // Dividing the axis end by the standard error turns score points back into t units. The piece
    // matters: with 4 df and an axis ending at 6 SE it is about 0.0019, roughly ten times the 2e-4
    // tolerance that callers allow.
    const double beyond = f.Tail == TailSide::Lower
                              ? boost::math::cdf(t, f.Axis.Minimum / f.StandardError)
                              : boost::math::cdf(complement(t, f.Axis.Maximum / f.StandardError));
    return area + beyond;
}

TEST(ResultFigures, WorkedExampleMarksFallWhereTheHandDerivedValuesPutThem) {
    const auto s = Worked(40);
    const ResultFigures figures = MakeResultFigures(s, Analyse(s));
    const DiscrepancyFigure& d = figures.Discrepancy;
    // The standard error for a single case is s_e sqrt(1 + 1/N + z^2/(N - 1)). Here z = (130 -
    // 100)/15 = 2 and N = 6, so the factor under the root is 1 + 1/6 + 4/5 = 59/30, multiplied by
    // s_e^2 = 80.
    const double se = std::sqrt(80.0 * 59.0 / 30.0);  // 12.5433
    EXPECT_NEAR(d.Discrepancy, -22.0, 1e-12);
    EXPECT_NEAR(d.StandardError, se, 1e-12);
    EXPECT_NEAR(d.TValue, -22.0 / se, 1e-12);
    EXPECT_EQ(d.DF, 4.0);
    EXPECT_EQ(d.Tail, TailSide::Lower);
    EXPECT_EQ(d.VariableName, "Criterion");
    // The mark is a point of the curve, at the density of D / SE.
    const boost::math::students_t_distribution<double> t4(4);
    // The curve is drawn over score points, not t units, so the t density is divided by the
    // standard error to keep the total area at 1.
    const double markDensity = boost::math::pdf(t4, -22.0 / se) / se;
    EXPECT_NEAR(d.MarkDensity, markDensity, 1e-10 * markDensity);
    // The comparison with the mark is exact on purpose: the curve has to hold the very same double
    // as Discrepancy, and hold it once. A nearly equal point would leave the count at 0, and a
    // repeated one would raise it to 2.
    int atMark = 0;
    for (const FigurePoint& p : d.Curve)
        if (p.X == d.Discrepancy) {
            ++atMark;
            EXPECT_NEAR(p.Y, markDensity, 1e-10 * markDensity);
        }
    EXPECT_EQ(atMark, 1);
    EXPECT_NEAR(d.PeakDensity, boost::math::pdf(t4, 0.0) / se, 1e-12);
    // With 4 df the axis reaches 6 SE either side (the 99.9th percentile,
    // 7.17, is beyond the cap), symmetric about 0.
    EXPECT_NEAR(d.Axis.Maximum, 6 * se, 1e-9);
    EXPECT_NEAR(d.Axis.Minimum, -6 * se, 1e-9);
    // The shaded tail holds the reported percentage (7.715317%).
    EXPECT_NEAR(d.Percentage, 7.715317, 5e-7);
    EXPECT_NEAR(TailArea(d), d.Percentage / 100, 2e-4);
    EXPECT_EQ(d.MarkLabel, "Case: -22.00");
    EXPECT_EQ(d.TailLabel, "7.72% of controls");
    // The report gives the limits as 0.0000% and 56.0049%.
    const std::string limits = d.LimitsCaption;
    // rfind with position 0 can match only at the start of the string, so a result of 0 means
    // "starts with". The digits after "0.0" are left open, because percentages this small are
    // printed with more decimals.
    EXPECT_EQ(limits.rfind("Controls with a more extreme discrepancy: 7.72%; 95% confidence "
                           "limits 0.0",
                           0),
              0u)
        << limits;
    // The expected ending is 9 characters long, hence the 9.
    EXPECT_EQ(limits.substr(limits.size() - 9), " to 56.0%") << limits;
    // This is the bound below which a value prints as 0.0000 with four decimals, which ties the
    // figure's limit to the one in the report.
    EXPECT_LT(d.PercentageLower.Value, 0.00005);

    // 62 -/+ t(0.975, 4) SE, t(0.975, 4) = 2.776445 (Boost).
    const PredictionFigure& p = figures.Prediction;
    // The half width is 2.776445 * 12.5433 = 34.83, so the interval runs from about 27.17 to
    // 96.83. The obtained 40 lies within it, as ObtainedOutside must say.
    const double q = boost::math::quantile(t4, 0.975);
    EXPECT_NEAR(p.TQuantile, q, 1e-9);
    EXPECT_NEAR(p.Obtained, 40.0, 1e-12);
    EXPECT_NEAR(p.Predicted, 62.0, 1e-12);
    EXPECT_NEAR(p.IntervalLower, 62 - q * se, 1e-8);
    EXPECT_NEAR(p.IntervalUpper, 62 + q * se, 1e-8);
    EXPECT_FALSE(p.ObtainedOutside);
    EXPECT_LE(p.Axis.Minimum, p.IntervalLower);
    EXPECT_GE(p.Axis.Maximum, p.IntervalUpper);
    EXPECT_EQ(p.AxisTitle, "Criterion (score points)");
    EXPECT_EQ(p.ObtainedLabel, "Obtained 40.00");
    EXPECT_EQ(p.PredictedLabel, "Predicted 62.00");
}

// Cases over the kinds of limits, both sides of the prediction, small and
// large df and a case far out.
struct FigureCase {
    // Names are string literals, so the pointer stays valid when the cases are copied and
    // returned.
    const char* name;
    SummaryStatistics stats;
};

std::vector<FigureCase> FigureCases() {
    std::vector<FigureCase> cases = {
        {"worked, below", Worked(40)},
        {"worked, above (mirror image)", Worked(84)},
        {"worked, on the prediction", Worked(62)},
        {"worked, far below", Worked(-60)},
        {"worked, one-sided lower", Worked(40, IntervalKind::OneSidedLower)},
        {"worked, one-sided upper", Worked(84, IntervalKind::OneSidedUpper)},
    };
    // The degrees of freedom are n - k - 1, which gives 116, 27, 2 and 1 for the four rows.
    const struct {
        int k, n;
        unsigned seed;
        double criterionInSDs;
        IntervalKind kind;
    } random[] = {
        {3, 120, 11, -2.5, IntervalKind::TwoSided},
        {2, 30, 12, 1.7, IntervalKind::OneSidedLower},
        {5, 8, 13, -0.4, IntervalKind::OneSidedUpper},
        {1, 3, 14, 3.0, IntervalKind::TwoSided},  // 1 df
    };
    for (const auto& r : random) {
        auto s = fixtures::RandomStats(r.k, r.n, r.seed, r.kind);
        // The criterion score is set relative to the criterion's mean, not to the prediction. The
        // sign of criterionInSDs therefore does not by itself settle which tail the case falls in;
        // the test works that out from the predicted score.
        s.CaseScores(1) = s.Means(1) + r.criterionInSDs * s.SDs(1);
        cases.push_back({"random", s});
    }
    return cases;
}

TEST(ResultFigures, CurveTailIntervalAndAxesAgreeWithTheAnalysis) {
    for (const FigureCase& c : FigureCases()) {
        SCOPED_TRACE(c.name);
        const AnalysisOutcome o = Analyse(c.stats);
        const ResultFigures figures = MakeResultFigures(c.stats, o);
        const DiscrepancyFigure& d = figures.Discrepancy;
        const boost::math::students_t_distribution<double> t(d.DF);
        const double se = static_cast<double>(o.StandardErrorForCase);
        // The difference is taken before narrowing to double, so a case close to its prediction
        // does not lose digits to two separate roundings.
        const double discrepancy = static_cast<double>(c.stats.CaseScores(1) - o.PredictedScore);

        // The 1 in the tolerance keeps it above zero for the case that lies on its prediction,
        // where a purely relative tolerance would shrink to nothing.
        EXPECT_NEAR(d.Discrepancy, discrepancy, 1e-12 * (1 + std::fabs(discrepancy)));
        // A discrepancy of exactly zero counts as the lower tail.
        EXPECT_EQ(d.Tail, discrepancy > 0 ? TailSide::Upper : TailSide::Lower);
        // The curve: t density in score units, in order, over the axis,
        // the mark inside it.
        ASSERT_GE(d.Curve.size(), static_cast<std::size_t>(kDiscrepancyCurvePoints));
        EXPECT_DOUBLE_EQ(d.Curve.front().X, d.Axis.Minimum);
        EXPECT_DOUBLE_EQ(d.Curve.back().X, d.Axis.Maximum);
        // Strict order matters to TailArea as well: its trapezoids take neighbouring points as
        // left and right ends, and a repeated X would mean that the mark had been added twice.
        for (std::size_t i = 1; i < d.Curve.size(); ++i) EXPECT_LT(d.Curve[i - 1].X, d.Curve[i].X);
        for (const FigurePoint& p : d.Curve) {
            const double expected = boost::math::pdf(t, p.X / se) / se;
            // The small absolute term keeps the tolerance positive even where the density is
            // vanishingly small.
            ASSERT_NEAR(p.Y, expected, 1e-10 * expected + 1e-300) << p.X;
        }
        EXPECT_NEAR(d.Axis.Minimum, -d.Axis.Maximum, 1e-12 * d.Axis.Maximum);
        // "Worked, far below" is the demanding case: its discrepancy is -60 - 62 = -122, while 6
        // SE is only 75.26, so the axis has to stretch beyond its usual reach to contain the mark.
        EXPECT_LT(d.Axis.Minimum, d.Discrepancy);
        EXPECT_GT(d.Axis.Maximum, d.Discrepancy);
        EXPECT_GE(d.Axis.Maximum, 3.5 * se * (1 - 1e-12));
        // The shaded area is the reported percentage.
        EXPECT_NEAR(TailArea(d), static_cast<double>(o.Case.Percentage) / 100, 2e-4);
        // Which limits show follows the kind asked for.
        const IntervalKind kind = c.stats.Interval;
        // A two-sided request shows both limits, and a one-sided request shows only the limit it
        // names.
        EXPECT_EQ(d.PercentageLower.Shown, kind != IntervalKind::OneSidedUpper);
        EXPECT_EQ(d.PercentageUpper.Shown, kind != IntervalKind::OneSidedLower);
        EXPECT_EQ(d.PercentageAxis.Minimum, 0.0);
        EXPECT_LE(d.PercentageAxis.Maximum, 100.0);
        // Only limits that are shown have to fit on the axis; a hidden one may hold a value beyond
        // its end.
        for (const FigureLimit* limit : {&d.PercentageLower, &d.PercentageUpper})
            if (limit->Shown) {
                EXPECT_LE(limit->Value, d.PercentageAxis.Maximum);
            }
        EXPECT_LE(d.Percentage, d.PercentageAxis.Maximum);

        // The interval: Y-hat -/+ t(0.975, df) SE, and the case lies outside
        // it exactly when the two-tailed p is below 0.05.
        const PredictionFigure& p = figures.Prediction;
        // The quantile is 0.975 for each kind of limits: the prediction interval stays two-sided
        // at 95% even when a one-sided limit on the percentage was asked for.
        const double q = boost::math::quantile(t, 0.975);
        const double predicted = static_cast<double>(o.PredictedScore);
        EXPECT_NEAR(p.TQuantile, q, 1e-9 * q);
        EXPECT_NEAR(p.IntervalLower, predicted - q * se, 1e-9 * (std::fabs(predicted) + q * se));
        EXPECT_NEAR(p.IntervalUpper, predicted + q * se, 1e-9 * (std::fabs(predicted) + q * se));
        // Both sides state the same condition, |D| > q SE. For a score of 40, |t| = 22 / 12.5433 =
        // 1.754 is below 2.776 and p is about 0.154, so the case is inside.
        EXPECT_EQ(p.ObtainedOutside, o.Case.TwoTailedP < 0.05L);
        for (double v : {p.Obtained, p.Predicted, p.IntervalLower, p.IntervalUpper}) {
            EXPECT_GT(v, p.Axis.Minimum);
            EXPECT_LT(v, p.Axis.Maximum);
        }
        // Ticks ascend within the axes.
        for (const FigureAxis* axis : {&d.Axis, &d.PercentageAxis, &p.Axis}) {
            ASSERT_GE(axis->Ticks.size(), 2u);
            EXPECT_GE(axis->Ticks.front(), axis->Minimum - 1e-9 * std::fabs(axis->Minimum));
            EXPECT_LE(axis->Ticks.back(), axis->Maximum + 1e-9 * std::fabs(axis->Maximum));
            for (std::size_t i = 1; i < axis->Ticks.size(); ++i)
                EXPECT_LT(axis->Ticks[i - 1], axis->Ticks[i]);
        }
    }
}

TEST(ResultFigures, MirrorImageCasesGiveMirrorImageFigures) {
    // The scores 40 and 84 lie 22 points either side of the predicted 62. The sign and the tail
    // must flip, while the percentage and its label stay the same.
    const ResultFigures below = MakeResultFigures(Worked(40), Analyse(Worked(40)));
    const ResultFigures above = MakeResultFigures(Worked(84), Analyse(Worked(84)));
    EXPECT_EQ(below.Discrepancy.Tail, TailSide::Lower);
    EXPECT_EQ(above.Discrepancy.Tail, TailSide::Upper);
    EXPECT_NEAR(above.Discrepancy.Discrepancy, -below.Discrepancy.Discrepancy, 1e-12);
    EXPECT_NEAR(above.Discrepancy.Percentage, below.Discrepancy.Percentage, 1e-9);
    EXPECT_EQ(above.Discrepancy.TailLabel, below.Discrepancy.TailLabel);
    EXPECT_EQ(above.Discrepancy.MarkLabel, "Case: 22.00");
}

TEST(ResultFigures, LabelsNameTheVariableAndTheLimitsAskedFor) {
    auto s = Worked(40, IntervalKind::OneSidedUpper);
    // VariableNames counts from 0, unlike CaseScores and Means, which count from 1; entry 0 is the
    // criterion. The trailing blanks must not reach the titles, and a name of blanks alone falls
    // back to "the criterion".
    s.VariableNames[0] = "Naming       ";
    const ResultFigures f = MakeResultFigures(s, Analyse(s));
    EXPECT_EQ(f.Discrepancy.AxisTitle, "Obtained minus predicted score on Naming (score points)");
    EXPECT_EQ(f.Prediction.AxisTitle, "Naming (score points)");
    EXPECT_EQ(f.Discrepancy.LimitsCaption.rfind("Controls with a more extreme discrepancy: 7.72%; "
                                                "95% upper confidence limit ",
                                                0),
              0u)
        << f.Discrepancy.LimitsCaption;
    // The label gives the t quantile to three decimals and the standard error to two: 2.776445 and
    // 12.5433 become 2.776 and 12.54.
    EXPECT_NE(f.Prediction.IntervalLabel.find("\u00B1 2.776 \u00D7 12.54)"), std::string::npos)
        << f.Prediction.IntervalLabel;
    s.VariableNames[0] = "   ";
    EXPECT_EQ(MakeResultFigures(s, Analyse(s)).Prediction.AxisTitle,
              "the criterion (score points)");
}

TEST(ResultFigures, LimitsKnownOnlyAsBoundsShowWhichSideTheyLieOn) {
    // Limits beyond the non-central t distribution's range hold the bound
    // they lie beyond; the label rounds it outward.
    const auto s = Worked(40);
    // The outcome is altered after the analysis, which works because the figures take the limits
    // from the outcome instead of computing them again.
    AnalysisOutcome o = Analyse(s);
    o.Case.PercentageLower = 1e-12L;
    o.Case.PercentageLowerPlace = LimitPlace::Below;
    o.Case.PercentageUpper = 99.99999L;
    o.Case.PercentageUpperPlace = LimitPlace::Above;
    const DiscrepancyFigure d = MakeResultFigures(s, o).Discrepancy;
    EXPECT_EQ(d.PercentageLower.Place, LimitPlace::Below);
    // Outward rounding shows at the upper limit: 99.99999 becomes "> 99.99%", where ordinary
    // rounding to two decimals would give 100.00.
    EXPECT_EQ(d.LimitsCaption,
              "Controls with a more extreme discrepancy: 7.72%; 95% confidence limits "
              "< 0.000001% to > 99.99%");
    EXPECT_EQ(d.PercentageAxis.Maximum, 100.0);
}

TEST(ResultFigures, ACaseAgainstAPublishedEquationHasTheSameFigures) {
    // The equation that the summary statistics give: the same case, so the
    // same marks, tail and interval.
    for (const auto& s : {Worked(40), Worked(84, IntervalKind::OneSidedLower)}) {
        const AnalysisOutcome o = Analyse(s);
        const PublishedEquation e = fixtures::EquationFromSummary(
            s, o.Regression, EquationAccuracy::StandardErrorOfEstimate);
        RecordingMessages messages;
        const EquationOutcome eo = RunEquationAnalysis(e, messages);
        ASSERT_FALSE(eo.NotPositiveDefinite);
        const ResultFigures fromSummary = MakeResultFigures(s, o);
        const ResultFigures fromEquation = MakeResultFigures(e, eo);
        const DiscrepancyFigure& a = fromSummary.Discrepancy;
        const DiscrepancyFigure& b = fromEquation.Discrepancy;
        EXPECT_NEAR(b.Discrepancy, a.Discrepancy, 1e-9);
        EXPECT_NEAR(b.StandardError, a.StandardError, 1e-9);
        EXPECT_EQ(b.Tail, a.Tail);
        EXPECT_NEAR(b.Percentage, a.Percentage, 1e-6);
        EXPECT_EQ(b.PercentageLower.Shown, a.PercentageLower.Shown);
        EXPECT_EQ(b.PercentageUpper.Shown, a.PercentageUpper.Shown);
        EXPECT_EQ(b.VariableName, "Criterion");
        const boost::math::students_t_distribution<double> t4(4);
        const double q = boost::math::quantile(t4, 0.975);
        // The same 62 serves both cases, since they differ in the criterion score and not in the
        // predictor that determines the prediction.
        EXPECT_NEAR(fromEquation.Prediction.IntervalLower, 62 - q * b.StandardError, 1e-8);
        EXPECT_NEAR(fromEquation.Prediction.IntervalUpper, 62 + q * b.StandardError, 1e-8);
        EXPECT_NEAR(TailArea(b), b.Percentage / 100, 2e-4);
    }
}

TEST(ResultFigures, AnOutcomeWithoutAStandardErrorMakesNoFigure) {
    const auto s = Worked(40);
    AnalysisOutcome o = Analyse(s);
    o.StandardErrorForCase = 0;
    EXPECT_THROW(MakeResultFigures(s, o), EAnalysisError);
    // A new outcome restores the standard error, so the second throw can come only from the zero
    // degrees of freedom.
    o = Analyse(s);
    o.Case.DF = 0;
    EXPECT_THROW(MakeResultFigures(s, o), EAnalysisError);
}

TEST(FigureAxis, RoundTicks) {
    const struct {
        double low, high;
        int target;
        // With outward true, the ends move out to whole steps, as 20.1 to 103.9 becomes 20 to 110.
        // With false they stay as given and the ticks are the multiples inside, as -60 to 60
        // within -75.3 to 75.3.
        bool outward;
        double min, max;
        std::vector<double> ticks;
        int decimals;
    } cases[] = {
        // Steps 1, 5, 2, 1 and 2 times a power of ten: span / target is
        // 1.46, 0.052, 25.1, 13.97 and 20.
        {0, 7.3, 5, true, 0, 8, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 0},
        {-3.7, 3.7, 6, false, -3.7, 3.7, {-3, -2, -1, 0, 1, 2, 3}, 0},
        {0.12, 0.38, 5, true, 0.1, 0.4, {0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4}, 2},
        {-75.3, 75.3, 6, false, -75.3, 75.3, {-60, -40, -20, 0, 20, 40, 60}, 0},
        {20.1, 103.9, 6, true, 20, 110, {20, 30, 40, 50, 60, 70, 80, 90, 100, 110}, 0},
        {0, 100, 5, true, 0, 100, {0, 20, 40, 60, 80, 100}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << " to " << c.high);
        // The target steers the step and is no exact count: 7.3 / 5 = 1.46 leads to a step of 1
        // and nine ticks. Decimals follow the step, so 0.05 needs 2 and whole steps need 0.
        const FigureAxis axis = MakeFigureAxis(c.low, c.high, c.target, c.outward);
        EXPECT_DOUBLE_EQ(axis.Minimum, c.min);
        EXPECT_DOUBLE_EQ(axis.Maximum, c.max);
        ASSERT_EQ(axis.Ticks.size(), c.ticks.size());
        for (std::size_t i = 0; i < c.ticks.size(); ++i)
            EXPECT_NEAR(axis.Ticks[i], c.ticks[i], 1e-12);
        EXPECT_EQ(axis.Decimals, c.decimals);
    }
    // The fraction refers to the rounded axis from 0 to 8, hence 2/8 and not 2/7.3.
    EXPECT_DOUBLE_EQ(AxisFraction(MakeFigureAxis(0, 7.3, 5, true), 2), 0.25);
}

TEST(FigureAxis, NumberAndPercentTexts) {
    // Rows worth noting: -0.001 prints as "0.00" without a minus sign, and 99.97 keeps two
    // decimals, since one decimal would turn it into 100.0. Below the smallest printable step,
    // 0.000001, the percentage becomes a bound.
    const struct {
        double value;
        const char* number2;  // two decimals
        const char* percent;
    } cases[] = {
        {7.715317, "7.72", "7.72"}, {56.0049, "56.00", "56.0"},   {0.0123, "0.01", "0.012"},
        {0, "0.00", "0"},           {-0.001, "0.00", "?"},        {1.2e-6, "0.00", "0.000001"},
        {100, "100.00", "100.00"},  {0.1, "0.10", "0.10"},        {-22, "-22.00", "?"},
        {99.97, "99.97", "99.97"},  {1e-9, "0.00", "< 0.000001"}, {3.4e-6, "0.00", "0.000003"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FigureNumberText(c.value, 2), c.number2) << c.value;
        // Percentages are not negative, so the "?" entries are placeholders that are never
        // compared.
        if (c.value >= 0) {
            EXPECT_EQ(FigurePercentText(c.value), c.percent) << c.value;
        }
    }
}

}  // namespace

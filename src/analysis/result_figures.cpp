/*
 * Turns a case's results into two drawable figures, one of the discrepancy against its t
 * distribution and one of the obtained score against a prediction interval. The overloads for
 * summary statistics and for a published equation pick out the same six inputs and pass them to
 * the first MakeResultFigures. That one checks the standard error and the degrees of freedom
 * before anything divides by the one or builds a distribution from the other, then gathers the
 * inputs in a CaseNumbers for both makers. Within each maker the numbers come first, then the
 * axis, then the labels, because the labels take their decimals from the axis.
 */
#include "result_figures.h"

#include <algorithm>
#include <cmath>

#include "analysis_error.h"
#include "distrib_t.h"

namespace {

// The discrepancy axis reaches at least this far either side of 0, in t
// units, and as far as the 99.9th percentile where that is nearer than
// kMostTUnits, so that the curve's shoulders show for any df.
constexpr double kLeastTUnits = 3.5;
constexpr double kMostTUnits = 6.0;
// Room beyond the case's mark when the mark sets the axis's reach.
constexpr double kRoomBeyondMark = 1.12;

// Removes blanks at both ends, so a padded "IQ     " becomes "IQ", while inner blanks stay. A name
// of blanks alone finds no last character, is erased whole and is replaced by a general wording
// that still reads well in the captions.
std::string TrimmedName(std::string name) {
    const auto end = name.find_last_not_of(' ');
    name.erase(end == std::string::npos ? 0 : end + 1);
    const auto start = name.find_first_not_of(' ');
    name.erase(0, start == std::string::npos ? name.size() : start);
    return name.empty() ? "the criterion" : name;
}

// The decimals of score labels: one more than the axis's ticks, at least 2.
int ScoreDecimals(const FigureAxis& axis) {
    // An axis with whole-number ticks gives 2 decimals, one with 2 decimals gives 3.
    return std::max(2, axis.Decimals + 1);
}

FigureLimit Limit(bool shown, Extended value, LimitPlace place) {
    return {shown, static_cast<double>(value), place};
}

// A limit as the label shows it. A limit that lies beyond the range of the
// non-central t distribution is known only to lie below or above its
// bound; the bound is rounded outward at the decimals shown, so that
// "< 0.000001%" or "> 99.99%" holds.
std::string LimitText(const FigureLimit& limit) {
    if (limit.Place == LimitPlace::Exact) return FigurePercentText(limit.Value) + "%";
    // The decimals follow from the size of the limit, and the same number serves both the rounding
    // and the printing. At 2 decimals a bound of 99.996 known to lie below the limit scales to
    // 9999.6, rounds down to 9999 and shows as "> 99.99%".
    const int decimals = FigurePercentDecimals(limit.Value);
    const double scale = std::pow(10.0, decimals);
    const bool below = limit.Place == LimitPlace::Below;
    const double bound =
        (below ? std::ceil(limit.Value * scale) : std::floor(limit.Value * scale)) / scale;
    return (below ? "< " : "> ") + FigureNumberText(bound, decimals) + "%";
}

// What both figures are made from.
struct CaseNumbers {
    std::string Name;
    Extended Obtained;
    IntervalKind Interval;
    // A reference, not a copy: the CaseNumbers must not outlive the results passed to
    // MakeResultFigures. The figures copy what they need from it.
    const CaseResults& Results;
    Extended Predicted;
    Extended StandardError;
};

void MakeDiscrepancyFigure(const CaseNumbers& c, DiscrepancyFigure& figure) {
    const CaseResults& results = c.Results;
    figure.VariableName = c.Name;
    figure.DF = static_cast<double>(results.DF);
    figure.StandardError = static_cast<double>(c.StandardError);
    figure.Discrepancy = static_cast<double>(c.Obtained - c.Predicted);
    figure.TValue = static_cast<double>(results.TValue);
    // A discrepancy of exactly 0 counts as the lower tail.
    figure.Tail = figure.Discrepancy > 0 ? TailSide::Upper : TailSide::Lower;
    figure.Percentage = static_cast<double>(results.Percentage);
    const IntervalKind kind = c.Interval;
    // A limit is hidden only when the opposite one-sided limit was asked for, so a two-sided
    // interval shows both. Value and place are stored even when the limit is hidden; readers must
    // test Shown.
    figure.PercentageLower = Limit(kind != IntervalKind::OneSidedUpper, results.PercentageLower,
                                   results.PercentageLowerPlace);
    figure.PercentageUpper = Limit(kind != IntervalKind::OneSidedLower, results.PercentageUpper,
                                   results.PercentageUpperPlace);

    // The 99.9th percentile is about 4.14 at 10 df, which is used as it stands. At 1 df it is
    // about 318 and is cut to 6; at very many df it is near 3.09 and is raised to 3.5. A t value
    // of -8 stretches the reach to 8.96, so the mark keeps some room.
    const tT_distribution t(results.DF);
    const double reach =
        std::max({kLeastTUnits, std::min(kMostTUnits, static_cast<double>(t.Quantile(0.999L))),
                  kRoomBeyondMark * std::fabs(figure.TValue)});
    const double se = figure.StandardError;
    // The reach is in t units and the axis in score points: with a standard error of 5, a reach of
    // 3.5 asks for -17.5 to 17.5.
    figure.Axis = MakeFigureAxis(-reach * se, reach * se, 6, false);

    // Dividing by the standard error once more turns density per t unit into density per score
    // point, which keeps the area under the curve at 1.
    const auto density = [&](double d) {
        return static_cast<double>(t.Density(static_cast<Extended>(d / se))) / se;
    };
    // One place more than the evenly spaced points, for the mark.
    figure.Curve.reserve(kDiscrepancyCurvePoints + 1);
    bool markPlaced = false;
    for (int i = 0; i < kDiscrepancyCurvePoints; ++i) {
        // The divisor is one less than the number of points, so the first point falls on the
        // axis's minimum and the last on its maximum.
        const double d = figure.Axis.Minimum + (figure.Axis.Maximum - figure.Axis.Minimum) * i /
                                                   (kDiscrepancyCurvePoints - 1);
        // The mark goes in just before the first point beyond it, which keeps the curve ordered by
        // X and lets the tail begin exactly at the mark. When a point falls on the mark itself, no
        // second one is added. The flag limits this to one insertion.
        if (!markPlaced && d >= figure.Discrepancy) {
            if (d > figure.Discrepancy)
                figure.Curve.push_back({figure.Discrepancy, density(figure.Discrepancy)});
            markPlaced = true;
        }
        figure.Curve.push_back({d, density(d)});
    }
    figure.PeakDensity = density(0);
    figure.MarkDensity = density(figure.Discrepancy);

    // Without a shown upper limit the percentage may run up to 100, so the axis takes the whole
    // range.
    const double shownTop = figure.PercentageUpper.Shown ? figure.PercentageUpper.Value : 100;
    double top = std::max(figure.Percentage, shownTop) * 1.1;
    // A tenth of headroom is added first: an upper limit of 8 gives 8.8, while 55 gives 60.5 and
    // so the full 100. The floor of 0.0001 keeps the axis from shrinking to no length when the
    // percentages are practically 0.
    top = top > 60 ? 100 : std::max(top, 1e-4);
    figure.PercentageAxis = MakeFigureAxis(0, top, 5, true);
    // Rounding the axis's end outward can pass 100 per cent, which no percentage can reach; the
    // end is cut back and the ticks beyond it are dropped along with it.
    if (figure.PercentageAxis.Maximum > 100) {
        figure.PercentageAxis.Maximum = 100;
        std::erase_if(figure.PercentageAxis.Ticks, [](double tick) { return tick > 100; });
    }

    // Taken from the discrepancy axis in score points, not from the percentage axis; percentages
    // choose their decimals through FigurePercentText.
    const int decimals = ScoreDecimals(figure.Axis);
    figure.Caption = "Discrepancies (obtained minus predicted) expected among controls: t on " +
                     FigureNumberText(figure.DF, 0) + " df, SE = " + FigureNumberText(se, decimals);
    figure.AxisTitle =
        "Obtained minus predicted score on " + figure.VariableName + " (score points)";
    figure.DensityTitle = "Relative frequency";
    figure.MarkLabel = "Case: " + FigureNumberText(figure.Discrepancy, decimals);
    figure.TailLabel = FigurePercentText(figure.Percentage) + "% of controls";
    std::string limits;
    switch (kind) {
        case IntervalKind::TwoSided:
            limits = "95% confidence limits " + LimitText(figure.PercentageLower) + " to " +
                     LimitText(figure.PercentageUpper);
            break;
        case IntervalKind::OneSidedLower:
            limits = "95% lower confidence limit " + LimitText(figure.PercentageLower);
            break;
        case IntervalKind::OneSidedUpper:
            limits = "95% upper confidence limit " + LimitText(figure.PercentageUpper);
            break;
    }
    figure.LimitsCaption =
        "Controls with a more extreme discrepancy: " + FigurePercentText(figure.Percentage) +
        "%; " + limits;
}

void MakePredictionFigure(const CaseNumbers& c, PredictionFigure& figure) {
    figure.VariableName = c.Name;
    figure.Obtained = static_cast<double>(c.Obtained);
    figure.Predicted = static_cast<double>(c.Predicted);
    figure.DF = static_cast<double>(c.Results.DF);
    figure.StandardError = static_cast<double>(c.StandardError);
    const tT_distribution t(c.Results.DF);
    // The 97.5th percentile leaves 2.5 per cent in each tail. This interval is two-sided whatever
    // kind of confidence limits was asked for. At 20 df the quantile is about 2.086, so a
    // prediction of 100 with a standard error of 5 gives about 89.57 to 110.43.
    figure.TQuantile = static_cast<double>(t.Quantile(0.975L));
    const double halfWidth = figure.TQuantile * figure.StandardError;
    figure.IntervalLower = figure.Predicted - halfWidth;
    figure.IntervalUpper = figure.Predicted + halfWidth;
    // A score exactly on an end of the interval counts as inside.
    figure.ObtainedOutside =
        figure.Obtained < figure.IntervalLower || figure.Obtained > figure.IntervalUpper;

    const double low = std::min(figure.Obtained, figure.IntervalLower);
    const double high = std::max(figure.Obtained, figure.IntervalUpper);
    // Eight per cent of the span is added at each side: values from 80 to 120 ask for an axis from
    // 76.8 to 123.2. The span is above 0 because the standard error is.
    const double pad = 0.08 * (high - low);
    figure.Axis = MakeFigureAxis(low - pad, high + pad, 6, true);

    const int decimals = ScoreDecimals(figure.Axis);
    figure.Caption = figure.VariableName +
                     ": obtained against predicted score, with the 95% prediction interval for "
                     "an additional case";
    figure.AxisTitle = figure.VariableName + " (score points)";
    figure.ObtainedLabel = "Obtained " + FigureNumberText(figure.Obtained, decimals);
    figure.PredictedLabel = "Predicted " + FigureNumberText(figure.Predicted, decimals);
    // The label shows the interval and, in brackets, the sum it comes from: predicted score, plus
    // or minus, quantile times standard error.
    figure.IntervalLabel = "95% interval " + FigureNumberText(figure.IntervalLower, decimals) +
                           " to " + FigureNumberText(figure.IntervalUpper, decimals) + " (" +
                           FigureNumberText(figure.Predicted, decimals) + " \u00B1 " +
                           FigureNumberText(figure.TQuantile, 3) + " \u00D7 " +
                           FigureNumberText(figure.StandardError, decimals) + ")";
}

}  // namespace

ResultFigures MakeResultFigures(const std::string& criterionName, Extended obtained,
                                IntervalKind interval, const CaseResults& results,
                                Extended predicted, Extended standardError) {
    // Written as a negated comparison so that a NaN, for which every comparison is false, is
    // refused too. Infinity passes the first test and is caught by the second.
    if (!(standardError > 0) || !std::isfinite(standardError))
        throw EAnalysisError("The figures need a standard error for an additional case above 0.");
    // The same form refuses a NaN here.
    if (!(results.DF >= 1))
        throw EAnalysisError("The figures need at least one degree of freedom.");
    const CaseNumbers c{
        TrimmedName(criterionName), obtained, interval, results, predicted, standardError};
    ResultFigures figures;
    MakeDiscrepancyFigure(c, figures.Discrepancy);
    MakePredictionFigure(c, figures.Prediction);
    return figures;
}

// The first name belongs to the criterion. Without names an empty string is passed on, which
// TrimmedName replaces.
ResultFigures MakeResultFigures(const SummaryStatistics& stats, const AnalysisOutcome& outcome) {
    return MakeResultFigures(stats.VariableNames.empty() ? std::string() : stats.VariableNames[0],
                             stats.CaseScores(1), stats.Interval, outcome.Case,
                             outcome.PredictedScore, outcome.StandardErrorForCase);
}

// Here too score 1 and the first name are the criterion's, so both sources yield figures of the
// same form.
ResultFigures MakeResultFigures(const PublishedEquation& equation, const EquationOutcome& outcome) {
    return MakeResultFigures(
        equation.VariableNames.empty() ? std::string() : equation.VariableNames[0],
        equation.CaseScores(1), equation.Interval, outcome.Case, outcome.PredictedScore,
        outcome.StandardErrorForCase);
}

#pragma once

// The figures of one analysis, as numbers and texts that any front end can
// draw: the distribution of the discrepancies (obtained minus predicted)
// expected in the control population, with the case's discrepancy marked,
// the tail beyond it and the percentage of controls in that tail with its
// confidence limits; and the case's obtained score against its predicted
// score with the 95% prediction interval for an additional case.

#include <string>
#include <vector>

#include "analysis_types.h"
#include "figure_axis.h"
#include "published_equation.h"

struct FigurePoint {
    double X = 0;
    double Y = 0;
};

// The side of the case's mark on which the more extreme discrepancies lie.
enum class TailSide { Lower, Upper };

// A confidence limit on the percentage, as the figure shows it.
struct FigureLimit {
    bool Shown = false;  // one-sided limits show only the one asked for
    double Value = 0;    // per cent
    LimitPlace Place = LimitPlace::Exact;
};

struct DiscrepancyFigure {
    std::string VariableName;  // the criterion's name, without the padding
    double DF = 0;             // N - k - 1
    double StandardError = 0;  // SE for an additional case: one t unit in score points
    double Discrepancy = 0;    // D, obtained minus predicted: the case's mark
    double TValue = 0;         // D / SE
    TailSide Tail = TailSide::Lower;
    double Percentage = 0;  // the area of the tail, in per cent of the whole curve
    FigureLimit PercentageLower;
    FigureLimit PercentageUpper;
    // The discrepancy axis, in score points, symmetric about 0 and wide
    // enough for the mark.
    FigureAxis Axis;
    // The density of the discrepancies among controls, D / SE being t
    // distributed with DF degrees of freedom: f_t(d / SE) / SE per score
    // point, sampled over the axis in order of X, the mark included.
    std::vector<FigurePoint> Curve;
    double PeakDensity = 0;  // at 0, the curve's highest point
    double MarkDensity = 0;  // at the mark
    // The axis from 0 to 100 per cent, or to a round number above the
    // upper limit when that is well below 100, for the percentage and its
    // limits.
    FigureAxis PercentageAxis;

    std::string Caption;        // above the curve
    std::string AxisTitle;      // under the discrepancy axis
    std::string DensityTitle;   // beside the density axis
    std::string MarkLabel;      // at the mark: the case's discrepancy
    std::string TailLabel;      // at the tail: the percentage
    std::string LimitsCaption;  // above the percentage axis
};

struct PredictionFigure {
    std::string VariableName;
    double Obtained = 0;
    double Predicted = 0;
    double DF = 0;
    double StandardError = 0;      // for an additional case
    double TQuantile = 0;          // t(0.975, DF)
    double IntervalLower = 0;      // Predicted - TQuantile * StandardError
    double IntervalUpper = 0;      // Predicted + TQuantile * StandardError
    bool ObtainedOutside = false;  // the obtained score lies outside the interval
    FigureAxis Axis;               // in score points, round ends, the three values inside

    std::string Caption;
    std::string AxisTitle;
    std::string ObtainedLabel;
    std::string PredictedLabel;
    std::string IntervalLabel;
};

struct ResultFigures {
    DiscrepancyFigure Discrepancy;
    PredictionFigure Prediction;
};

// Number of points of DiscrepancyFigure::Curve besides the mark.
inline constexpr int kDiscrepancyCurvePoints = 241;

// The figures for a case's results: the criterion's name (padded or not),
// the obtained score, the kind of limits asked for, the case's results,
// Y-hat and the standard error for an additional case. Raises
// EAnalysisError when the numbers cannot make a figure (a standard error
// that is not above 0, or no degrees of freedom).
ResultFigures MakeResultFigures(const std::string& criterionName, Extended obtained,
                                IntervalKind interval, const CaseResults& results,
                                Extended predicted, Extended standardError);

// The same for the summary statistics and the outcome of their run (one
// that passed the positive-definiteness test).
ResultFigures MakeResultFigures(const SummaryStatistics& stats, const AnalysisOutcome& outcome);

// The same for a case against a published equation (one whose predictors'
// matrix passed the positive-definiteness test).
ResultFigures MakeResultFigures(const PublishedEquation& equation, const EquationOutcome& outcome);

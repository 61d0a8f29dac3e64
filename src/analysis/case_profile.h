#pragma once

// The profile of one case across a battery of tests: the results of
// several analyses of the same person (each against its own control sample
// or published equation), one row per test in the order given, with
// whether each result is abnormal at the chosen criterion. The rows carry
// the analyses' own numbers; nothing is recomputed here.

#include <string>
#include <vector>

#include "analysis_types.h"
#include "published_equation.h"

// The side of the prediction on which a result counts as impaired: below
// for tests where a low score is poor (most tests of ability), above for
// tests where a high score is poor (completion times, error counts).
enum class ImpairmentDirection { BelowPrediction, AbovePrediction };

// One analysis of the case, as a front end holds it after the run.
struct ProfileAnalysis {
    std::string Name;      // the criterion's name, without the report's padding
    std::string FileName;  // the file the analysis came from; empty when none
    IntervalKind Interval = IntervalKind::TwoSided;
    ImpairmentDirection Direction = ImpairmentDirection::BelowPrediction;
    Extended Obtained = 0;              // the case's criterion score
    Extended Predicted = 0;             // Y-hat
    Extended StandardErrorForCase = 0;  // SE for an additional case
    // The divisor of Z-OP (s_y sqrt(1 - R^2)); with the standard error it
    // puts the criterion on the Z-OP scale of the figure.
    Extended ResidualSD = 0;
    CaseResults Case;
};

// A run from summary statistics, or a case against a published equation
// (either one that passed the positive-definiteness test). The name is the
// criterion's, its padding removed.
ProfileAnalysis MakeProfileAnalysis(const SummaryStatistics& stats, const AnalysisOutcome& outcome,
                                    const std::string& fileName = {});
ProfileAnalysis MakeProfileAnalysis(const PublishedEquation& equation,
                                    const EquationOutcome& outcome,
                                    const std::string& fileName = {});

// The default criterion: a one-tailed p below 0.05 in the direction of
// impairment, the usual criterion for an abnormally low score.
// It is a long double, as the p values are, so that a p of 0.05 is not
// below it.
inline constexpr Extended kDefaultAbnormalityAlpha = 0.05L;

struct ProfileRow {
    std::string Name;
    std::string FileName;
    IntervalKind Interval = IntervalKind::TwoSided;
    ImpairmentDirection Direction = ImpairmentDirection::BelowPrediction;
    Extended Obtained = 0;
    Extended Predicted = 0;
    Extended Discrepancy = 0;  // obtained minus predicted, as the report computes it
    Extended StandardErrorForCase = 0;
    Extended ResidualSD = 0;
    CaseResults Case;  // t, df, p values, percentage and Z-OP with their limits
    // The one-tailed p lies below the criterion's alpha and the case lies on
    // the side of impairment (t below 0 for BelowPrediction, above 0 for
    // AbovePrediction).
    bool Abnormal = false;
};

struct CaseProfile {
    Extended Alpha = kDefaultAbnormalityAlpha;
    std::vector<ProfileRow> Rows;
    int AbnormalCount = 0;
};

// Whether a result is abnormal: one-tailed p < alpha on the side of
// impairment. A case exactly at its prediction (t = 0) is never abnormal.
bool IsAbnormalResult(const CaseResults& results, ImpairmentDirection direction, Extended alpha);

// The profile of the analyses, in the order given. alpha lies in (0, 0.5);
// another value raises EAnalysisError.
CaseProfile MakeCaseProfile(const std::vector<ProfileAnalysis>& analyses,
                            Extended alpha = kDefaultAbnormalityAlpha);

// "below" or "above": the words front ends and reports use for a direction.
const char* ImpairmentDirectionWord(ImpairmentDirection direction);

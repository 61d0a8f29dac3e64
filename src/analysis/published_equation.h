#pragma once

// A regression equation as it is published (an intercept, the predictors'
// coefficients, the standard error of estimate or R squared with the
// criterion's SD, the sample size, and the predictors' means, SDs and
// correlations), and the analysis of one case against it. The case
// inference is the one the analysis from summary statistics uses; only the
// way its inputs are gathered differs.

#include <string>
#include <vector>

#include "analysis_types.h"

class UserMessages;

// How the published equation states the spread of the criterion around
// its predictions.
enum class EquationAccuracy {
    StandardErrorOfEstimate,  // s_e itself
    RSquaredAndCriterionSD,   // R squared and the criterion's SD s_y
};

struct PublishedEquation {
    int PredictorCount = 0;  // k, 1 to 5
    int SampleSize = 0;      // N of the sample the equation was built on, at least k + 2
    IntervalKind Interval = IntervalKind::TwoSided;
    // k + 1 names, criterion first, padded to 13 characters.
    std::vector<std::string> VariableNames;
    Extended Intercept = 0;  // a
    tVector Coefficients;    // b_i, i = 1 to k
    EquationAccuracy Accuracy = EquationAccuracy::StandardErrorOfEstimate;
    Extended StandardErrorOfEstimate = 0;  // s_e, above 0; used with StandardErrorOfEstimate
    Extended RSquared = 0;                 // from 0 to below 1; used with RSquaredAndCriterionSD
    // s_y, above 0: needed with RSquaredAndCriterionSD, otherwise 0 when
    // not given.
    Extended CriterionSD = 0;
    tVector PredictorMeans;         // entries 1 to k
    tVector PredictorSDs;           // entries 1 to k, each above 0
    tMatrix PredictorCorrelations;  // k x k: full, symmetric, 1 on the diagonal
    tVector CaseScores;             // entries 1 to k + 1; 1 is the obtained score
    std::vector<std::string> Notes;
};

struct EquationOutcome {
    // True when the predictors' correlation matrix failed the
    // positive-definiteness test; nothing else is meaningful then.
    bool NotPositiveDefinite = false;
    Extended StandardErrorOfEstimate = 0;  // s_e, as given or from R squared
    Extended ResidualSD = 0;               // s_e sqrt((N - k - 1) / (N - 1)), for Z-OP
    CaseResults Case;
    Extended PredictedScore = 0;        // Y-hat
    Extended StandardErrorForCase = 0;  // SE for an additional case
};

// s_e as given, or from R squared and s_y: the residual sum of squares
// (1 - R^2) s_y^2 (N - 1) over its N - k - 1 degrees of freedom.
Extended EquationStandardErrorOfEstimate(const PublishedEquation& equation);

// The case against the equation: the positive-definiteness test of the
// predictors' correlation matrix, then AnalyseCase with the equation's
// coefficients, intercept and s_e, and for Z-OP the residual SD without a
// degrees-of-freedom correction, s_e sqrt((N - k - 1) / (N - 1)), which
// equals s_y sqrt(1 - R^2). The caller guarantees the limits of the record.
// Nothing in the analysis shows a message at present; messages is where
// one would go. Raises EAnalysisError when a result is not a finite
// number, and lets the distributions' argument errors through. Keeps no
// state; may run on several threads at once.
EquationOutcome RunEquationAnalysis(const PublishedEquation& equation, UserMessages& messages);

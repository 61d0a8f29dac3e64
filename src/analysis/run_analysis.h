#pragma once

// One analysis from summary statistics to results, free of any user
// interface: the positive-definiteness test of the correlation matrix, the
// regression, the split of the predictors from the criterion, and the
// inference for the case. It keeps no state between calls and may run on
// several threads at once.

#include "analysis_types.h"
#include "case_inference.h"

class UserMessages;

// The caller guarantees the limits of SummaryStatistics (k from 1 to 5,
// N >= k + 2, SDs above 0). A matrix that is not positive definite gives
// the outcome NotPositiveDefinite. Raises EAnalysisError when a result is
// not a finite number, and lets the distributions' argument errors
// through. Nothing in the analysis shows a message at present; messages
// is where one would go.
AnalysisOutcome RunAnalysis(const SummaryStatistics& stats, UserMessages& messages);

// Raises EAnalysisError naming the first of the case's results (the
// predicted score, the standard error for an additional case, then the
// fields of results in order) that is not a finite number. Every way into
// the case inference ends with this check.
void RequireFiniteCaseResults(const CaseResults& results, Extended predicted,
                              Extended standardError);

// The part of a run that does not depend on the case's scores: the test
// of the matrix, the regression and the case model. Many cases against
// the same summary statistics need it only once.
struct AnalysisModel {
    bool NotPositiveDefinite = false;  // nothing else is meaningful then
    RegressionResults Regression;
    CaseModel Case;
    bool TwoSided = true;
};

// The model for stats (whose case scores it ignores). Raises as RunAnalysis.
AnalysisModel BuildAnalysisModel(const SummaryStatistics& stats);

// The outcome for one case's scores (entries 1 to k + 1, criterion first)
// against a model that is positive definite: exactly what RunAnalysis
// gives for the summary statistics with these scores.
AnalysisOutcome AnalyseScores(const AnalysisModel& model, const tVector& caseScores);

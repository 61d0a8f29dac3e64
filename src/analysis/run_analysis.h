#pragma once

// One analysis from summary statistics to results, free of any user
// interface: the positive-definiteness test of the correlation matrix, the
// regression, the split of the predictors from the criterion, and the
// inference for the case. It keeps no state between calls and may run on
// several threads at once.

#include "analysis_types.h"

class UserMessages;

// The caller guarantees the limits of SummaryStatistics (k from 1 to 5,
// N >= k + 2, SDs above 0). A matrix that is not positive definite gives
// the outcome NotPositiveDefinite. The only message that can arise is the
// normal integration's "Too many steps" warning, sent to messages. Raises
// EAnalysisError when a result is not a finite number, and lets the
// distributions' argument errors through.
AnalysisOutcome RunAnalysis(const SummaryStatistics& stats, UserMessages& messages);

// Raises EAnalysisError naming the first of the case's results (the
// predicted score, the standard error for an additional case, then the
// fields of results in order) that is not a finite number. Every way into
// the case inference ends with this check.
void RequireFiniteCaseResults(const CaseResults& results, Extended predicted,
                              Extended standardError);

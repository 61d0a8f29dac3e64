#pragma once

// Inference for the individual case: the regression equation applied to
// the case, the standard error for an additional case, a t test on the
// discrepancy between obtained and predicted scores, the percentage of the
// population with a more extreme discrepancy, the effect size Z-OP, and
// confidence limits on both from the non-central t distribution.

#include "analysis_types.h"

class UserMessages;

// confidenceLevel is L in per cent (the analysis passes 95). With twoSided
// the limits are two-sided (probabilities 1 - (1 - L/100)/2 and
// (1 - L/100)/2), otherwise one-sided (L/100 and 1 - L/100); both limits of
// each pair are always computed. predicted and standardError receive Y-hat
// and SE. "Too many steps" warnings of the normal integration go to
// messages. Raises EAnalysisError when the standard error or the t
// statistics are not finite (the limit searches could not end sensibly).
void AnalyseCase(const CaseInput& input, bool twoSided, CaseResults& results,
                 Extended confidenceLevel, Extended& predicted, Extended& standardError,
                 UserMessages& messages);

#pragma once

// Inference for the individual case: the regression equation applied to
// the case, the standard error for an additional case, a t test on the
// discrepancy between obtained and predicted scores, the percentage of the
// population with a more extreme discrepancy, the effect size Z-OP, and
// confidence limits on both from the non-central t distribution.

#include "analysis_types.h"

// What the inference needs of the regression and the control sample,
// worked out once for any number of cases: the CaseInput without the
// case's scores, with the predictors' correlation matrix inverted.
struct CaseModel {
    int SampleSize = 0;
    int PredictorCount = 0;
    tVector PredictorMeans;
    tVector PredictorSDs;
    tMatrix InverseCorrelations;  // R_xx^-1
    tVector Coefficients;
    Extended Intercept = 0;
    Extended StandardErrorOfEstimate = 0;
    Extended ResidualSD = 0;
};

CaseModel MakeCaseModel(const CaseInput& input);

// confidenceLevel is L in per cent (the analysis passes 95). With twoSided
// the limits are two-sided (probabilities 1 - (1 - L/100)/2 and
// (1 - L/100)/2), otherwise one-sided (L/100 and 1 - L/100); both limits of
// each pair are always computed. predicted and standardError receive Y-hat
// and SE. Raises EAnalysisError when the standard error or the t
// statistics are not finite (the limit searches could not end sensibly).
//
// The one-tailed p is the closed-form t distribution function's
// complement where that is precise, and the tail computed directly in the
// far tail. The limits come from non-centralities found to about 1e-10
// (in units of their spread) and the normal distribution function at full
// precision. A limit whose non-centrality lies beyond the range of the
// non-central t distribution holds the bound it lies beyond, and its
// LimitPlace says on which side.
void AnalyseCase(const CaseInput& input, bool twoSided, CaseResults& results,
                 Extended confidenceLevel, Extended& predicted, Extended& standardError);

// Counts of the non-centrality searches made and of the distribution-
// function evaluations they took, for measuring the search.
struct SearchTally {
    long Searches = 0;
    long Evaluations = 0;
};

// The same for a prepared model and a case's scores: the criterion score
// and the predictors' scores (entries 1 to k). tally, when given, counts
// the searches.
void AnalyseCaseScores(const CaseModel& model, Extended criterionScore,
                       const tVector& predictorScores, bool twoSided, CaseResults& results,
                       Extended confidenceLevel, Extended& predicted, Extended& standardError,
                       SearchTally* tally = nullptr);

/*
 * Turns summary statistics into one case's results in two stages, so that the first can be reused
 * for many cases. BuildAnalysisModel tests the correlation matrix, fits the regression and reduces
 * the statistics to the predictors for the case model; AnalyseScores then splits a case's scores
 * in the same way and runs the inference. RunAnalysis chains the two. The regression's figures are
 * checked before the case model is built from them, and the case's results before they are
 * returned.
 */
#include "run_analysis.h"

#include <string>

#include "analysis_error.h"
#include "regression.h"

namespace {

// Predictors are numbered from 1 to k without the criterion, so predictor 1 in a message is
// variable 2 of the correlation matrix. The first value that fails decides the message, the
// coefficients coming before the overall figures.
void RequireFiniteRegression(const RegressionResults& r, int k) {
    for (int i = 1; i <= k; ++i) {
        const std::string which = " of predictor " + std::to_string(i);
        RequireFinite(r.StandardizedCoefficients(i), "the standardized coefficient" + which);
        RequireFinite(r.Coefficients(i), "the regression coefficient" + which);
        RequireFinite(r.SquaredSemipartial(i), "the squared semi-partial correlation" + which);
    }
    RequireFinite(r.Intercept, "the intercept");
    RequireFinite(r.MultipleR, "the multiple R");
    RequireFinite(r.RSquared, "R squared");
    RequireFinite(r.AdjustedRSquared, "the adjusted R squared");
    RequireFinite(r.FValue, "the F value of the overall regression test");
    RequireFinite(r.FProbability, "the p value of the overall regression test");
    RequireFinite(r.StandardErrorOfEstimate, "the standard error of estimate");
    RequireFinite(r.ResidualSD, "the residual standard deviation");
}

}  // namespace

void RequireFiniteCaseResults(const CaseResults& results, Extended predicted,
                              Extended standardError) {
    RequireFinite(predicted, "the predicted score");
    RequireFinite(standardError, "the standard error for an additional case");
    RequireFinite(results.TValue, "the t value");
    RequireFinite(results.OneTailedP, "the one-tailed probability");
    RequireFinite(results.TwoTailedP, "the two-tailed probability");
    RequireFinite(results.Percentage, "the estimated percentage");
    RequireFinite(results.PercentageLower, "the lower confidence limit on the percentage");
    RequireFinite(results.PercentageUpper, "the upper confidence limit on the percentage");
    RequireFinite(results.ZOP, "the effect size Z-OP");
    RequireFinite(results.ZOPLower, "the lower confidence limit on Z-OP");
    RequireFinite(results.ZOPUpper, "the upper confidence limit on Z-OP");
}

AnalysisModel BuildAnalysisModel(const SummaryStatistics& stats) {
    AnalysisModel model;
    const int k = stats.PredictorCount;
    const int variableCount = k + 1;
    model.TwoSided = stats.Interval == IntervalKind::TwoSided;

    // Comes first so that a matrix that fails never reaches the regression. The failure is
    // returned as a flag, not raised, and Regression and Case stay as constructed.
    if (!IsPositiveDefinite(variableCount, stats.Correlations)) {
        model.NotPositiveDefinite = true;
        return model;
    }

    ComputeRegression(variableCount, stats.SampleSize, stats.Correlations, stats.Means, stats.SDs,
                      model.Regression);
    RequireFiniteRegression(model.Regression, k);

    // Every variable but the criterion.
    tMask predictors;
    FillMask(variableCount, predictors);
    // With k = 3 this leaves variables 2, 3 and 4 selected, which the calls below pack into
    // positions 1 to 3.
    predictors(1) = false;

    CaseInput input;
    input.SampleSize = stats.SampleSize;
    input.PredictorCount = k;
    SelectByMask(variableCount, stats.Means, predictors, input.PredictorMeans);
    SelectByMask(variableCount, stats.SDs, predictors, input.PredictorSDs);
    SubMatrixByMask(stats.Correlations, variableCount, predictors, input.PredictorCorrelations);
    // The coefficients are already indexed by predictor, so they are copied whole, without the
    // mask.
    input.Coefficients = model.Regression.Coefficients;
    input.Intercept = model.Regression.Intercept;
    input.StandardErrorOfEstimate = model.Regression.StandardErrorOfEstimate;
    input.ResidualSD = model.Regression.ResidualSD;
    model.Case = MakeCaseModel(input);
    return model;
}

AnalysisOutcome AnalyseScores(const AnalysisModel& model, const tVector& caseScores) {
    AnalysisOutcome outcome;
    outcome.Regression = model.Regression;
    // The predictors' scores are entries 2 to k + 1 (the mask of the
    // model's predictors, written out).
    const int k = model.Case.PredictorCount;
    tVector predictorScores;
    // Score i + 1 belongs to predictor i, the order in which the model holds its means, SDs and
    // coefficients.
    for (int i = 1; i <= k; ++i) predictorScores(i) = caseScores(i + 1);
    AnalyseCaseScores(model.Case, caseScores(1), predictorScores, model.TwoSided, outcome.Case, 95,
                      outcome.PredictedScore, outcome.StandardErrorForCase);
    RequireFiniteCaseResults(outcome.Case, outcome.PredictedScore, outcome.StandardErrorForCase);
    return outcome;
}

AnalysisOutcome RunAnalysis(const SummaryStatistics& stats, UserMessages& /*messages*/) {
    const AnalysisModel model = BuildAnalysisModel(stats);
    // AnalyseScores does not look at the flag, and Case is not filled in for such a matrix, so the
    // run has to end here.
    if (model.NotPositiveDefinite) {
        AnalysisOutcome outcome;
        outcome.NotPositiveDefinite = true;
        return outcome;
    }
    return AnalyseScores(model, stats.CaseScores);
}

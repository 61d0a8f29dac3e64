/*
 * Prepares a published equation for the shared case inference: checks the correlation matrix,
 * settles the two measures of residual spread, copies the equation and the scores into a CaseInput
 * and runs AnalyseCase on it. Results are checked for finiteness before they are returned.
 */
#include "published_equation.h"

#include <cmath>

#include "analysis_error.h"
#include "case_inference.h"
#include "run_analysis.h"

Extended EquationStandardErrorOfEstimate(const PublishedEquation& equation) {
    if (equation.Accuracy == EquationAccuracy::StandardErrorOfEstimate)
        return equation.StandardErrorOfEstimate;
    const Extended n = equation.SampleSize;
    const Extended residualDF = n - equation.PredictorCount - 1;
    const Extended sy = equation.CriterionSD;
    // The sample size has to be at least k + 2, or residualDF would be zero or negative. With N =
    // 13, k = 3, R squared 0.25 and s_y = 10, the root is of 0.75 * 12 / 9 = 1, so s_e is 10.
    return sy * std::sqrt((1 - equation.RSquared) * (n - 1) / residualDF);
}

EquationOutcome RunEquationAnalysis(const PublishedEquation& equation, UserMessages& /*messages*/) {
    EquationOutcome outcome;
    const int k = equation.PredictorCount;
    if (!IsPositiveDefinite(k, equation.PredictorCorrelations)) {
        outcome.NotPositiveDefinite = true;
        return outcome;
    }

    const Extended n = equation.SampleSize;
    outcome.StandardErrorOfEstimate = EquationStandardErrorOfEstimate(equation);
    RequireFinite(outcome.StandardErrorOfEstimate, "the standard error of estimate");
    // Undoes the degrees-of-freedom correction: s_e = 10 with N = 13 and k = 3 gives 10 * sqrt(9 /
    // 12), about 8.66.
    outcome.ResidualSD = outcome.StandardErrorOfEstimate * std::sqrt((n - k - 1) / (n - 1));
    RequireFinite(outcome.ResidualSD, "the residual standard deviation");

    CaseInput input;
    input.SampleSize = equation.SampleSize;
    input.PredictorCount = k;
    input.PredictorMeans = equation.PredictorMeans;
    input.PredictorSDs = equation.PredictorSDs;
    input.PredictorCorrelations = equation.PredictorCorrelations;
    input.Coefficients = equation.Coefficients;
    input.Intercept = equation.Intercept;
    input.StandardErrorOfEstimate = outcome.StandardErrorOfEstimate;
    input.ResidualSD = outcome.ResidualSD;
    input.CriterionScore = equation.CaseScores(1);
    // Scores are shifted by one because entry 1 is the criterion: for k = 2, entries 2 and 3
    // become predictors 1 and 2.
    for (int i = 1; i <= k; ++i) input.PredictorScores(i) = equation.CaseScores(i + 1);

    AnalyseCase(input, equation.Interval == IntervalKind::TwoSided, outcome.Case, 95,
                outcome.PredictedScore, outcome.StandardErrorForCase);
    RequireFiniteCaseResults(outcome.Case, outcome.PredictedScore, outcome.StandardErrorForCase);
    return outcome;
}

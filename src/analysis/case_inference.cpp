#include "case_inference.h"

#include <cmath>
#include <cstdlib>

#include "analysis_error.h"
#include "noncentrality_search.h"
#include "normal_integration.h"
#include "student_t_cdf.h"

void AnalyseCase(const CaseInput& input, bool twoSided, CaseResults& results,
                 Extended confidenceLevel, Extended& predicted, Extended& standardError,
                 UserMessages& messages) {
    predicted = 0;
    standardError = 0;
    results = CaseResults{};
    const int k = input.PredictorCount;
    const Extended n = input.SampleSize;
    const Extended se = input.StandardErrorOfEstimate;

    tMatrix inverse;
    InvertMatrix(input.PredictorCorrelations, k, inverse);

    // Predicted score and the case's predictor scores as z scores.
    tVector z;
    Extended yHat = 0;
    for (int i = 1; i <= k; ++i) {
        z(i) = (input.PredictorScores(i) - input.PredictorMeans(i)) / input.PredictorSDs(i);
        yHat = input.Coefficients(i) * input.PredictorScores(i) + yHat;
    }
    yHat = input.Intercept + yHat;
    predicted = yHat;

    // z' R^-1 z split into its diagonal part A and half its off-diagonal
    // part B, so that the quadratic form is A + 2B.
    Extended a = 0;
    for (int i = 1; i <= k; ++i) a = inverse(i, i) * z(i) * z(i) + a;
    Extended b = 0;
    for (int i = 1; i <= k; ++i)
        for (int j = i + 1; j <= k; ++j) b = (inverse(i, j) * z(i)) * z(j) + b;

    // Standard error of prediction for a new case. The SDs have N - 1
    // denominators, so the quadratic form is divided by N - 1 (the same c
    // as the limits below use): SE = s_e sqrt(1 + 1/N + (A + 2B)/(N - 1)).
    const Extended c = 1 / n + (a + 2 * b) / (n - 1);
    standardError = se * std::sqrt(1 + c);
    RequireFinite(standardError, "the standard error for an additional case");

    const Extended discrepancy = input.CriterionScore - yHat;
    results.TValue = discrepancy / standardError;
    RequireFinite(results.TValue, "the t value");

    const int df = input.SampleSize - k - 1;
    results.DF = df;
    const double tMagnitude = static_cast<double>(std::fabs(results.TValue));
    results.OneTailedP = 1 - static_cast<Extended>(StudentTCdf(df, tMagnitude));
    results.TwoTailedP = 2 * results.OneTailedP;
    results.Percentage = 100 * results.OneTailedP;

    const Extended level = confidenceLevel / 100;
    Extended pUpper = 0;
    Extended pLower = 0;
    if (twoSided) {
        pUpper = (1 - level) / 2 + level;
        pLower = (1 - level) / 2;
    } else {
        pUpper = level;
        pLower = 1 - level;
    }

    const Extended rootC = std::sqrt(c);
    const Extended dfReal = df;

    // Limits on the percentage, from the never-positive statistic built on
    // |D|: the larger quantile probability gives the smaller non-centrality.
    const Extended tNegative = (-std::fabs(discrepancy) / se) / rootC;
    RequireFinite(tNegative, "the statistic for the limits on the percentage");
    const Extended deltaUpper = FindNoncentrality(dfReal, tNegative, pUpper);
    const Extended deltaLower = FindNoncentrality(dfReal, tNegative, pLower);
    results.PercentageLower =
        100 * static_cast<Extended>(NormalCdf(static_cast<double>(rootC * deltaUpper), messages));
    results.PercentageUpper =
        100 * static_cast<Extended>(NormalCdf(static_cast<double>(rootC * deltaLower), messages));

    // Effect size: the discrepancy in units of the residual SD without a
    // degrees-of-freedom correction, with limits from the signed statistic.
    results.ZOP = discrepancy / input.ResidualSD;
    const Extended tSigned = (discrepancy / se) / rootC;
    RequireFinite(tSigned, "the statistic for the limits on Z-OP");
    // A case at or below its prediction has t_s = t_neg, and the same
    // search gives the same non-centrality: reuse it rather than search
    // again (the searches are most of the run time).
    const bool sameStatistic = tSigned == tNegative;
    results.ZOPLower =
        rootC * (sameStatistic ? deltaUpper : FindNoncentrality(dfReal, tSigned, pUpper));
    results.ZOPUpper =
        rootC * (sameStatistic ? deltaLower : FindNoncentrality(dfReal, tSigned, pLower));
}

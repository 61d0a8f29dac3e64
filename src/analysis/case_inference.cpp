#include "case_inference.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "analysis_error.h"
#include "noncentrality_search.h"
#include "normal_cdf.h"
#include "student_t_cdf.h"

namespace {

LimitPlace PlaceOf(const NoncentralityRoot& root) {
    switch (root.Place) {
        case RootPlace::BelowRange:
            return LimitPlace::Below;
        case RootPlace::AboveRange:
            return LimitPlace::Above;
        case RootPlace::Found:
            break;
    }
    return LimitPlace::Exact;
}

// 100 Phi(sqrt(c) delta) for a percentage limit. When delta is only a
// bound on the root, the percentage is only a bound on the limit; where it
// rounds to 0 or 100 it is moved to the nearest long double inside, so
// that it still bounds the limit strictly (the limit itself lies strictly
// between 0 and 100).
Extended PercentageLimit(Extended rootC, const NoncentralityRoot& root) {
    const Extended percentage = 100 * NormalCdf(rootC * root.Delta);
    if (root.Place == RootPlace::Found) return percentage;
    if (percentage <= 0) return std::numeric_limits<Extended>::denorm_min();
    if (percentage >= 100) return std::nextafter(Extended{100}, Extended{0});
    return percentage;
}

// The place of -x, for a limit taken from a mirrored search.
LimitPlace Mirrored(LimitPlace place) {
    switch (place) {
        case LimitPlace::Below:
            return LimitPlace::Above;
        case LimitPlace::Above:
            return LimitPlace::Below;
        case LimitPlace::Exact:
            break;
    }
    return LimitPlace::Exact;
}

}  // namespace

CaseModel MakeCaseModel(const CaseInput& input) {
    CaseModel model;
    model.SampleSize = input.SampleSize;
    model.PredictorCount = input.PredictorCount;
    model.PredictorMeans = input.PredictorMeans;
    model.PredictorSDs = input.PredictorSDs;
    InvertMatrix(input.PredictorCorrelations, input.PredictorCount, model.InverseCorrelations);
    model.Coefficients = input.Coefficients;
    model.Intercept = input.Intercept;
    model.StandardErrorOfEstimate = input.StandardErrorOfEstimate;
    model.ResidualSD = input.ResidualSD;
    return model;
}

void AnalyseCase(const CaseInput& input, bool twoSided, CaseResults& results,
                 Extended confidenceLevel, Extended& predicted, Extended& standardError) {
    AnalyseCaseScores(MakeCaseModel(input), input.CriterionScore, input.PredictorScores, twoSided,
                      results, confidenceLevel, predicted, standardError);
}

void AnalyseCaseScores(const CaseModel& model, Extended criterionScore,
                       const tVector& predictorScores, bool twoSided, CaseResults& results,
                       Extended confidenceLevel, Extended& predicted, Extended& standardError,
                       SearchTally* tally) {
    predicted = 0;
    standardError = 0;
    results = CaseResults{};
    const int k = model.PredictorCount;
    const Extended n = model.SampleSize;
    const Extended se = model.StandardErrorOfEstimate;
    const tMatrix& inverse = model.InverseCorrelations;

    // Predicted score and the case's predictor scores as z scores.
    tVector z;
    Extended yHat = 0;
    for (int i = 1; i <= k; ++i) {
        z(i) = (predictorScores(i) - model.PredictorMeans(i)) / model.PredictorSDs(i);
        yHat = model.Coefficients(i) * predictorScores(i) + yHat;
    }
    yHat = model.Intercept + yHat;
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

    const Extended discrepancy = criterionScore - yHat;
    RequireFinite(discrepancy, "the discrepancy between the obtained and predicted scores");
    results.TValue = discrepancy / standardError;
    RequireFinite(results.TValue, "the t value");

    const int df = model.SampleSize - k - 1;
    results.DF = df;
    results.OneTailedP = OneTailedProbability(df, results.TValue);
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
    // Both searches share the ladder of incomplete betas at the statistic;
    // one distribution object serves every search of the case where the
    // ladder does not.
    const Extended tNegative = (-std::fabs(discrepancy) / se) / rootC;
    RequireFinite(tNegative, "the statistic for the limits on the percentage");
    tNon_central_t_distribution distribution(dfReal, 1);
    NoncentralTAtPoint point(dfReal, tNegative);
    const NoncentralityRoot rootUpper = SolveNoncentrality(point, distribution, pUpper);
    const NoncentralityRoot rootLower = SolveNoncentrality(point, distribution, pLower);
    if (tally != nullptr) {
        tally->Searches += 2;
        tally->Evaluations += rootUpper.Evaluations + rootLower.Evaluations;
    }
    results.PercentageLower = PercentageLimit(rootC, rootUpper);
    results.PercentageLowerPlace = PlaceOf(rootUpper);
    results.PercentageUpper = PercentageLimit(rootC, rootLower);
    results.PercentageUpperPlace = PlaceOf(rootLower);

    // Effect size: the discrepancy in units of the residual SD without a
    // degrees-of-freedom correction, with limits from the signed statistic.
    results.ZOP = discrepancy / model.ResidualSD;
    const Extended tSigned = (discrepancy / se) / rootC;
    RequireFinite(tSigned, "the statistic for the limits on Z-OP");
    if (tSigned == tNegative) {
        // A case at or below its prediction: the same searches.
        results.ZOPLower = rootC * rootUpper.Delta;
        results.ZOPLowerPlace = PlaceOf(rootUpper);
        results.ZOPUpper = rootC * rootLower.Delta;
        results.ZOPUpperPlace = PlaceOf(rootLower);
    } else if (tSigned == -tNegative) {
        // A case above its prediction: F_delta(-t) = 1 - F_-delta(t), so the
        // root for -t and p is minus the root for t and 1 - p, and
        // 1 - pUpper is pLower. The limits are the percentage searches
        // mirrored.
        results.ZOPLower = -rootC * rootLower.Delta;
        results.ZOPLowerPlace = Mirrored(PlaceOf(rootLower));
        results.ZOPUpper = -rootC * rootUpper.Delta;
        results.ZOPUpperPlace = Mirrored(PlaceOf(rootUpper));
    } else {
        NoncentralTAtPoint signedPoint(dfReal, tSigned);
        const NoncentralityRoot zopLower = SolveNoncentrality(signedPoint, distribution, pUpper);
        const NoncentralityRoot zopUpper = SolveNoncentrality(signedPoint, distribution, pLower);
        if (tally != nullptr) {
            tally->Searches += 2;
            tally->Evaluations += zopLower.Evaluations + zopUpper.Evaluations;
        }
        results.ZOPLower = rootC * zopLower.Delta;
        results.ZOPLowerPlace = PlaceOf(zopLower);
        results.ZOPUpper = rootC * zopUpper.Delta;
        results.ZOPUpperPlace = PlaceOf(zopUpper);
    }
}

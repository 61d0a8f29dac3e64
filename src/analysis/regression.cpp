#include "regression.h"

#include <cmath>

#include "distrib.h"

namespace {

// P(F > f) for an F variable with df1 and df2 degrees of freedom: the
// incomplete beta I_x(df2/2, df1/2) with x = df2 / (df2 + df1 f), exact for
// every df (tF_distribution takes a chi-square limit beyond 1000 df, which
// is off in the fourth decimal), and formed as the tail itself, so that a
// small p keeps its relative precision. The log-gamma values are the
// standard library's, at full precision.
Extended FUpperTail(Extended df1, Extended df2, Extended f) {
    if (!(f > 0)) return 1;
    const Extended a = df2 / 2;
    const Extended b = df1 / 2;
    const Extended x = df2 / (df2 + df1 * f);
    return Incomplete_beta(x, a, b, std::lgamma(a + b), std::lgamma(a), std::lgamma(b));
}

}  // namespace

void ComputeRegression(int variableCount, int sampleSize, const tMatrix& correlations,
                       const tVector& means, const tVector& sds, RegressionResults& results) {
    const int k = variableCount - 1;
    const Extended n = sampleSize;
    const Extended df1 = k;
    const Extended df2 = n - k - 1;

    // The predictors are every variable but the criterion.
    tMask predictors;
    FillMask(variableCount, predictors);
    predictors(1) = false;

    const Extended meanY = means(1);
    const Extended sdY = sds(1);
    tVector r;
    for (int i = 1; i <= k; ++i) r(i) = correlations(1, i + 1);

    tMatrix rxx;
    SubMatrixByMask(correlations, variableCount, predictors, rxx);
    tMatrix rxxInverse;
    InvertMatrix(rxx, k, rxxInverse);
    tVector standardized;
    MultiplyMatrixVector(rxxInverse, k, r, standardized);

    results = RegressionResults{};
    results.StandardizedCoefficients = standardized;
    Extended sumBX = 0;
    Extended rSquared = 0;
    for (int i = 1; i <= k; ++i) {
        const Extended b = (sdY / sds(i + 1)) * standardized(i);
        results.Coefficients(i) = b;
        sumBX = b * means(i + 1) + sumBX;
        rSquared = r(i) * standardized(i) + rSquared;
        // Squared semi-partial correlation of predictor i: its standardized
        // coefficient squared times the share of its variance that the
        // other predictors do not explain, 1 - R_i^2 = 1 / r^ii.
        results.SquaredSemipartial(i) = standardized(i) * standardized(i) / rxxInverse(i, i);
    }
    results.Intercept = meanY - sumBX;
    results.RSquared = rSquared;
    results.MultipleR = std::sqrt(rSquared);
    results.AdjustedRSquared = 1 - ((n - 1) / df2) * (1 - rSquared);
    results.FValue = (rSquared / df1) / ((1 - rSquared) / df2);
    if (std::isfinite(results.FValue)) {
        results.FProbability = FUpperTail(df1, df2, results.FValue);
    } else {
        // R^2 of 1 (or a fault upstream): there is no p value to ask for;
        // the run reports the F value as not finite.
        results.FProbability = results.FValue;
    }
    results.DF1 = df1;
    results.DF2 = df2;
    const Extended totalSumOfSquares = sdY * sdY * (n - 1);
    results.StandardErrorOfEstimate = std::sqrt((1 - rSquared) * totalSumOfSquares / df2);
    results.ResidualSD = std::sqrt(1 - rSquared) * sdY;
}

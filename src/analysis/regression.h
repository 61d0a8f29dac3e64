#pragma once

// The multiple regression equation from summary statistics alone: the
// standardized coefficients solve R_xx b* = r (R_xx the predictors'
// correlation matrix, r their correlations with the criterion), the raw
// coefficients rescale them by s_y / s_i, and R^2 = r . b*. The overall
// F test has k and N - k - 1 degrees of freedom.

#include "analysis_types.h"

// variableCount is k + 1; variable 1 of correlations, means and sds is the
// criterion, variables 2 to k + 1 the predictors. The caller guarantees
// every SD above 0, k <= N - 2 and a positive definite matrix. An argument
// error of the F distribution propagates.
void ComputeRegression(int variableCount, int sampleSize, const tMatrix& correlations,
                       const tVector& means, const tVector& sds, RegressionResults& results);

#pragma once

// The records of one analysis: its inputs, the regression from summary
// statistics, the inputs and results of the inference for the case, and
// the outcome of a run. Variables are numbered from 1: variable 1 is the
// criterion, variables 2 to k + 1 are the predictors.

#include <string>
#include <vector>

#include "matrix_handling.h"

// Which 95% limits the report gives; the value is the item index of the
// worksheet's radio group.
enum class IntervalKind { TwoSided = 0, OneSidedLower = 1, OneSidedUpper = 2 };

struct SummaryStatistics {
    int PredictorCount = 0;  // k, 1 to 5
    int SampleSize = 0;      // N, at least k + 2
    IntervalKind Interval = IntervalKind::TwoSided;
    std::vector<std::string> VariableNames;  // k + 1 names, padded to 13 characters
    tVector Means;                           // entries 1 to k + 1
    tVector SDs;                             // entries 1 to k + 1, each above 0
    tVector CaseScores;                      // entries 1 to k + 1; 1 is the obtained score
    tMatrix Correlations;                    // full, symmetric, 1 on the diagonal
    std::vector<std::string> Notes;          // the lines of the user's notes
};

struct RegressionResults {
    tVector StandardizedCoefficients;  // b*_i, i = 1 to k
    tVector Coefficients;              // b_i, i = 1 to k
    Extended Intercept = 0;
    Extended MultipleR = 0;
    Extended RSquared = 0;
    Extended AdjustedRSquared = 0;
    Extended FValue = 0;
    Extended FProbability = 0;
    Extended DF1 = 0;
    Extended DF2 = 0;
    Extended StandardErrorOfEstimate = 0;  // with N - k - 1 degrees of freedom
    Extended ResidualSD = 0;               // s_y * sqrt(1 - R^2)
    tVector SquaredSemipartial;            // (b*_i)^2 / r^ii, i = 1 to k

    bool operator==(const RegressionResults&) const = default;
};

struct CaseInput {
    int SampleSize = 0;
    int PredictorCount = 0;
    tVector PredictorMeans;
    tVector PredictorSDs;
    tMatrix PredictorCorrelations;
    tVector Coefficients;
    Extended Intercept = 0;
    Extended StandardErrorOfEstimate = 0;
    Extended ResidualSD = 0;
    Extended CriterionScore = 0;
    tVector PredictorScores;
};

// Where a confidence limit stands relative to the value stored for it.
// A limit whose non-centrality lies beyond the range the non-central t
// distribution accepts (|delta| below 65536) cannot be computed; its value
// is then the bound, and the limit lies below or above it.
enum class LimitPlace { Exact, Below, Above };

struct CaseResults {
    Extended TValue = 0;
    Extended DF = 0;
    Extended OneTailedP = 0;
    Extended TwoTailedP = 0;
    Extended Percentage = 0;
    Extended PercentageLower = 0;
    Extended PercentageUpper = 0;
    Extended ZOP = 0;
    Extended ZOPLower = 0;
    Extended ZOPUpper = 0;
    LimitPlace PercentageLowerPlace = LimitPlace::Exact;
    LimitPlace PercentageUpperPlace = LimitPlace::Exact;
    LimitPlace ZOPLowerPlace = LimitPlace::Exact;
    LimitPlace ZOPUpperPlace = LimitPlace::Exact;

    bool operator==(const CaseResults&) const = default;
};

struct AnalysisOutcome {
    // True when the correlation matrix failed the positive-definiteness
    // test; nothing else in the outcome is meaningful then.
    bool NotPositiveDefinite = false;
    RegressionResults Regression;
    CaseResults Case;
    Extended PredictedScore = 0;        // Y-hat
    Extended StandardErrorForCase = 0;  // SE for an additional case

    // Equal when every field is equal (value equality: NaN equals nothing).
    bool operator==(const AnalysisOutcome&) const = default;
};

#pragma once

// Builders of analysis inputs shared by the analysis tests.

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "analysis_types.h"
#include "published_equation.h"

namespace fixtures {

// A SummaryStatistics from plain lists: means, SDs and case scores of the
// k + 1 variables (criterion first) and the correlation matrix by rows.
inline SummaryStatistics MakeStats(int k, int n, std::initializer_list<long double> means,
                                   std::initializer_list<long double> sds,
                                   std::initializer_list<long double> scores,
                                   std::initializer_list<std::initializer_list<long double>> r,
                                   IntervalKind interval = IntervalKind::TwoSided) {
    SummaryStatistics s;
    s.PredictorCount = k;
    s.SampleSize = n;
    s.Interval = interval;
    int i = 0;
    for (long double v : means) s.Means(++i) = v;
    i = 0;
    for (long double v : sds) s.SDs(++i) = v;
    i = 0;
    for (long double v : scores) s.CaseScores(++i) = v;
    i = 0;
    for (const auto& row : r) {
        ++i;
        int j = 0;
        for (long double v : row) s.Correlations(i, ++j) = v;
    }
    for (int v = 1; v <= k + 1; ++v) {
        std::string name = v == 1 ? "Criterion" : "Predictor" + std::to_string(v - 1);
        name.resize(13, ' ');
        s.VariableNames.push_back(name);
    }
    return s;
}

// A positive definite correlation matrix for k + 1 variables from a
// two-factor model, R = L L' off the diagonal and 1 on it, with every
// row of loadings shorter than 0.9; means, SDs and predictor scores (within
// 1.5 SD of the means) drawn from the same generator. The criterion score
// is left at its mean for the caller to set. Raw mt19937 output is
// portable, so a seed gives the same case everywhere.
inline SummaryStatistics RandomStats(int k, int n, std::uint32_t seed,
                                     IntervalKind interval = IntervalKind::TwoSided) {
    std::mt19937 generator(seed);
    auto uniform = [&](long double lo, long double hi) {
        return lo + (hi - lo) * static_cast<long double>(generator()) / 4294967296.0L;
    };
    SummaryStatistics s;
    s.PredictorCount = k;
    s.SampleSize = n;
    s.Interval = interval;
    long double loadings[kMatrixSize][2];
    for (int v = 0; v <= k; ++v) {
        long double a = uniform(-1, 1);
        long double b = uniform(-1, 1);
        const long double scale = uniform(0.2L, 0.9L) / std::sqrt(a * a + b * b + 1e-30L);
        loadings[v][0] = a * scale;
        loadings[v][1] = b * scale;
    }
    for (int i = 1; i <= k + 1; ++i)
        for (int j = 1; j <= k + 1; ++j)
            s.Correlations(i, j) = i == j ? 1.0L
                                          : loadings[i - 1][0] * loadings[j - 1][0] +
                                                loadings[i - 1][1] * loadings[j - 1][1];
    for (int v = 1; v <= k + 1; ++v) {
        s.Means(v) = uniform(-20, 120);
        s.SDs(v) = uniform(0.5L, 25);
        s.CaseScores(v) = s.Means(v) + uniform(-1.5L, 1.5L) * s.SDs(v);
        std::string name = "Var" + std::to_string(v);
        name.resize(13, ' ');
        s.VariableNames.push_back(name);
    }
    s.CaseScores(1) = s.Means(1);
    return s;
}

// The equation that the regression from s gives, as a publication would
// state it: the intercept and coefficients, and either the standard error
// of estimate or R squared with the criterion's SD; the predictors'
// means, SDs and correlations and the case's scores taken from s.
inline PublishedEquation EquationFromSummary(const SummaryStatistics& s, const RegressionResults& r,
                                             EquationAccuracy accuracy) {
    const int k = s.PredictorCount;
    PublishedEquation e;
    e.PredictorCount = k;
    e.SampleSize = s.SampleSize;
    e.Interval = s.Interval;
    e.VariableNames = s.VariableNames;
    e.Intercept = r.Intercept;
    e.Coefficients = r.Coefficients;
    e.Accuracy = accuracy;
    if (accuracy == EquationAccuracy::StandardErrorOfEstimate) {
        e.StandardErrorOfEstimate = r.StandardErrorOfEstimate;
    } else {
        e.RSquared = r.RSquared;
        e.CriterionSD = s.SDs(1);
    }
    for (int i = 1; i <= k; ++i) {
        e.PredictorMeans(i) = s.Means(i + 1);
        e.PredictorSDs(i) = s.SDs(i + 1);
        for (int j = 1; j <= k; ++j) e.PredictorCorrelations(i, j) = s.Correlations(i + 1, j + 1);
    }
    e.CaseScores = s.CaseScores;
    e.Notes = s.Notes;
    return e;
}

}  // namespace fixtures

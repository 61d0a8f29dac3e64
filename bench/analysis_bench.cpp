// Time of one analysis (regression, case inference and its four
// non-centrality searches) for one and five predictors, with the case
// near its prediction (0.1 standard errors above) and far from it (6
// standard errors below or above, where every search brackets a large
// non-centrality). A case at or below its prediction needs two searches,
// one above it four.

#include <benchmark/benchmark.h>

#include <string>

#include "analysis_types.h"
#include "run_analysis.h"
#include "silent_messages.h"

namespace {

// A control sample of 80 with k predictors: means 50 + 5i, SDs 10 + i,
// each predictor correlating 0.4 with the criterion and 0.2 with the
// others (positive definite for k <= 5), the case 1 SD above every
// predictor mean and `discrepancy` standard errors from its prediction.
SummaryStatistics MakeInput(int k, long double discrepancy) {
    SummaryStatistics s;
    s.PredictorCount = k;
    s.SampleSize = 80;
    s.Interval = IntervalKind::TwoSided;
    for (int i = 1; i <= k + 1; ++i) {
        s.Means(i) = 50 + 5 * i;
        s.SDs(i) = 10 + i;
        s.CaseScores(i) = s.Means(i) + s.SDs(i);
        s.VariableNames.push_back("Variable " + std::to_string(i) + "   ");
        for (int j = 1; j <= k + 1; ++j)
            s.Correlations(i, j) = i == j ? 1.0L : (i == 1 || j == 1) ? 0.4L : 0.2L;
    }
    SilentMessages messages(true);
    const AnalysisOutcome first = RunAnalysis(s, messages);
    s.CaseScores(1) = first.PredictedScore + discrepancy * first.StandardErrorForCase;
    return s;
}

void BM_RunAnalysis(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    const long double discrepancy = static_cast<long double>(state.range(1)) / 10;
    const SummaryStatistics input = MakeInput(k, discrepancy);
    SilentMessages messages(true);
    for (auto _ : state) {
        AnalysisOutcome outcome = RunAnalysis(input, messages);
        benchmark::DoNotOptimize(outcome);
    }
}

// Arguments: k, then the discrepancy in tenths of a standard error.
BENCHMARK(BM_RunAnalysis)
    ->ArgNames({"k", "tenths_SE"})
    ->Args({1, 1})
    ->Args({1, -60})
    ->Args({1, 60})
    ->Args({5, 1})
    ->Args({5, -60})
    ->Args({5, 60})
    ->Unit(benchmark::kMillisecond);

}  // namespace

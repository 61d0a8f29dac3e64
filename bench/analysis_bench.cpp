// Time of one analysis (regression, case inference and its four
// non-centrality searches) for one and five predictors, with the case
// near its prediction (0.1 standard errors above) and far from it (6
// standard errors below or above). Every case needs two non-centrality
// searches: a case above its prediction reuses them mirrored for Z-OP.
//
// BM_FarCase: cases very far from their prediction or with very large
// control samples, each of which must end within 50 ms: the statistics of
// examples/memory.txt with the case 3,000, 10,000 and 100,000 standard
// errors below its prediction (the last two have limits beyond the range
// of the non-central t), the same with N = 999,999 and a criterion score of
// 0, and one predictor with N = 999,999 and t about 5 or 60, and with
// N = 300,000 and t about 10.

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

// The statistics of examples/memory.txt with sample size n.
SummaryStatistics MemoryExample(int n) {
    SummaryStatistics s;
    s.PredictorCount = 3;
    s.SampleSize = n;
    s.Interval = IntervalKind::TwoSided;
    const long double means[] = {50, 45, 13.5L, 48};
    const long double sds[] = {10, 16, 3, 9.5L};
    const long double scores[] = {31, 62, 16, 55};
    const long double r[4][4] = {{1, -0.4L, 0.35L, 0.5L},
                                 {-0.4L, 1, -0.2L, 0.1L},
                                 {0.35L, -0.2L, 1, 0.45L},
                                 {0.5L, 0.1L, 0.45L, 1}};
    for (int i = 1; i <= 4; ++i) {
        s.Means(i) = means[i - 1];
        s.SDs(i) = sds[i - 1];
        s.CaseScores(i) = scores[i - 1];
        s.VariableNames.push_back("Variable " + std::to_string(i) + "   ");
        for (int j = 1; j <= 4; ++j) s.Correlations(i, j) = r[i - 1][j - 1];
    }
    return s;
}

// One predictor correlating 0.6 with the criterion, N controls.
SummaryStatistics OnePredictor(int n) {
    SummaryStatistics s;
    s.PredictorCount = 1;
    s.SampleSize = n;
    s.Interval = IntervalKind::TwoSided;
    s.Means(1) = 50;
    s.Means(2) = 100;
    s.SDs(1) = 10;
    s.SDs(2) = 15;
    s.CaseScores(2) = 100;
    s.Correlations(1, 1) = s.Correlations(2, 2) = 1;
    s.Correlations(1, 2) = s.Correlations(2, 1) = 0.6L;
    s.VariableNames = {"Criterion    ", "Predictor    "};
    return s;
}

// s with the criterion score `standardErrors` standard errors from its
// prediction.
SummaryStatistics At(SummaryStatistics s, long double standardErrors) {
    SilentMessages messages;
    const AnalysisOutcome first = RunAnalysis(s, messages);
    s.CaseScores(1) = first.PredictedScore + standardErrors * first.StandardErrorForCase;
    return s;
}

void BM_FarCase(benchmark::State& state) {
    SummaryStatistics input;
    const char* label = "";
    switch (state.range(0)) {
        case 0:
            input = At(MemoryExample(120), -3000);
            label = "memory, 3,000 SE below";
            break;
        case 1:
            input = At(MemoryExample(120), -10000);
            label = "memory, 10,000 SE below";
            break;
        case 2:
            input = At(MemoryExample(120), -100000);
            label = "memory, 100,000 SE below";
            break;
        case 3:
            input = MemoryExample(999999);
            input.CaseScores(1) = 0;
            label = "memory, N = 999,999, criterion 0";
            break;
        case 4:
            input = At(OnePredictor(999999), 5);
            label = "k = 1, N = 999,999, t = 5";
            break;
        case 5:
            input = At(OnePredictor(300000), 10);
            label = "k = 1, N = 300,000, t = 10";
            break;
        default:
            input = At(OnePredictor(999999), 60);
            label = "k = 1, N = 999,999, t = 60";
            break;
    }
    SilentMessages messages;
    for (auto _ : state) {
        AnalysisOutcome outcome = RunAnalysis(input, messages);
        benchmark::DoNotOptimize(outcome);
    }
    state.SetLabel(label);
}

BENCHMARK(BM_FarCase)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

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

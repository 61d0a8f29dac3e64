// Time of a battery's profile: 20 tests (each a one-predictor analysis of
// the same case), the profile's report, and the base rates of abnormal
// results from 10^6 simulated healthy people with the tests' correlations
// (a two-factor structure, correlations 0.1 to 0.6). BM_BaseRates times the
// simulation alone for 5, 10 and 20 tests; BM_ProfileWithBaseRates the
// whole profile from the analyses' results on.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "case_profile.h"
#include "profile_base_rate.h"
#include "profile_report.h"
#include "run_analysis.h"
#include "silent_messages.h"

namespace {

// Tests 0 to m - 1 load on one of two factors (even on the first, odd on
// the second) with loadings from 0.5 to 0.75, and both factors correlate
// 0.3: r = l_i l_j (same factor) or 0.3 l_i l_j.
TestCorrelations BatteryCorrelations(int m) {
    TestCorrelations r;
    r.Size = m;
    r.Values.resize(static_cast<std::size_t>(m * m));
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < m; ++j) {
            const double li = 0.5 + 0.25 * i / m;
            const double lj = 0.5 + 0.25 * j / m;
            r.Values[static_cast<std::size_t>(i * m + j)] =
                i == j ? 1.0 : (i % 2 == j % 2 ? li * lj : 0.3 * li * lj);
        }
    return r;
}

std::vector<ProfileAnalysis> BatteryAnalyses(int m) {
    std::vector<ProfileAnalysis> analyses;
    SilentMessages messages;
    for (int i = 0; i < m; ++i) {
        SummaryStatistics s;
        s.PredictorCount = 1;
        s.SampleSize = 60 + 10 * i;
        s.VariableNames = {"Test " + std::to_string(i + 1), "Age"};
        s.Means(1) = 50;
        s.Means(2) = 60;
        s.SDs(1) = 10;
        s.SDs(2) = 12;
        s.CaseScores(1) = 50 - 2.5L * (i % 4);  // every fourth test near its prediction
        s.CaseScores(2) = 68;
        s.Correlations(1, 1) = s.Correlations(2, 2) = 1;
        s.Correlations(1, 2) = s.Correlations(2, 1) = -0.3L;
        analyses.push_back(MakeProfileAnalysis(s, RunAnalysis(s, messages)));
    }
    return analyses;
}

void BM_BaseRates(benchmark::State& state) {
    const int m = static_cast<int>(state.range(0));
    const TestCorrelations r = BatteryCorrelations(m);
    const std::vector<ImpairmentDirection> directions(static_cast<std::size_t>(m),
                                                      ImpairmentDirection::BelowPrediction);
    for (auto _ : state) {
        BaseRates rates = SimulateBaseRates(r, directions, 0.05, 1000000);
        benchmark::DoNotOptimize(rates);
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_BaseRates)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_ProfileWithBaseRates(benchmark::State& state) {
    const std::vector<ProfileAnalysis> analyses = BatteryAnalyses(20);
    const TestCorrelations r = BatteryCorrelations(20);
    for (auto _ : state) {
        const CaseProfile profile = MakeCaseProfile(analyses);
        const BaseRates rates = SimulateBaseRates(r, profile);
        std::vector<std::string> lines;
        AppendProfileReport(lines, "Vornex", profile, rates);
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_ProfileWithBaseRates)->Unit(benchmark::kMillisecond);

}  // namespace

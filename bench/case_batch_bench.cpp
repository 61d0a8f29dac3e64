// A batch of 2,000 random cases against the summary statistics of
// examples/memory.txt (bench/data/memory-cases-2000.csv, written by
// bench/r/make_cases.R; bench/r/limits.R computes the same four limits of
// the same cases with R's pt and uniroot, for comparison).
//
// BM_CasesCommand runs the whole cases command in-process, as
// `vornex-cli cases examples/memory.txt bench/data/memory-cases-2000.csv`
// does (reading both files, analysing every row, formatting the CSV), on 1
// and on 2 threads; cases_per_second is the rate in wall-clock time and
// time_per_case its inverse.
//
// BM_CaseAnalysis analyses the same rows on one thread against one model
// of the regression, and counts the non-centrality searches:
// evaluations_per_search is the average number of distribution-function
// calls per search, searches_per_case the searches per case (two: a case
// above its prediction reuses the mirrored searches for Z-OP).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "case_inference.h"
#include "cli_commands.h"
#include "run_analysis.h"
#include "stderr_messages.h"

namespace {

const std::string kSummaryFile = std::string(VORNEX_EXAMPLES_DIR) + "/memory.txt";
const std::string kCasesFile = std::string(VORNEX_BENCH_DATA_DIR) + "/memory-cases-2000.csv";

// The example's statistics, as examples/memory.txt holds them.
SummaryStatistics MemoryExample() {
    SummaryStatistics s;
    s.PredictorCount = 3;
    s.SampleSize = 120;
    s.Interval = IntervalKind::TwoSided;
    const long double means[] = {50, 45, 13.5L, 48};
    const long double sds[] = {10, 16, 3, 9.5L};
    const long double r[4][4] = {{1, -0.4L, 0.35L, 0.5L},
                                 {-0.4L, 1, -0.2L, 0.1L},
                                 {0.35L, -0.2L, 1, 0.45L},
                                 {0.5L, 0.1L, 0.45L, 1}};
    for (int i = 1; i <= 4; ++i) {
        s.Means(i) = means[i - 1];
        s.SDs(i) = sds[i - 1];
        for (int j = 1; j <= 4; ++j) s.Correlations(i, j) = r[i - 1][j - 1];
    }
    return s;
}

// The score rows of the case table (its header and ids skipped).
std::vector<tVector> ReadScores() {
    std::ifstream file(kCasesFile);
    std::vector<tVector> rows;
    std::string line;
    std::getline(file, line);
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string field;
        std::getline(fields, field, ',');
        tVector scores;
        for (int v = 1; v <= 4 && std::getline(fields, field, ','); ++v)
            scores(v) = std::strtold(field.c_str(), nullptr);
        rows.push_back(scores);
    }
    return rows;
}

void BM_CasesCommand(benchmark::State& state) {
    CliOptions options;
    options.Command = CliCommand::Cases;
    options.SummaryFile = kSummaryFile;
    options.CasesFile = kCasesFile;
    options.Format = OutputFormat::Csv;
    options.Threads = static_cast<unsigned>(state.range(0));
    options.Quiet = true;
    std::size_t cases = 0;
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        StderrMessages messages(err);
        if (RunCasesCommand(options, out, messages, false) != kExitSuccess) {
            state.SkipWithError(("cases command failed: " + err.str()).c_str());
            break;
        }
        const std::string text = out.str();
        cases = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) - 1;
        benchmark::DoNotOptimize(text.data());
    }
    const double total = static_cast<double>(cases) * static_cast<double>(state.iterations());
    state.counters["cases_per_second"] = benchmark::Counter(total, benchmark::Counter::kIsRate);
    state.counters["time_per_case"] =
        benchmark::Counter(total, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["threads"] = static_cast<double>(options.Threads);
}

void BM_CaseAnalysis(benchmark::State& state) {
    const std::vector<tVector> rows = ReadScores();
    const AnalysisModel model = BuildAnalysisModel(MemoryExample());
    SearchTally tally;
    long cases = 0;
    for (auto _ : state) {
        for (const tVector& scores : rows) {
            tVector predictors;
            for (int i = 1; i <= 3; ++i) predictors(i) = scores(i + 1);
            CaseResults results;
            Extended predicted = 0;
            Extended se = 0;
            AnalyseCaseScores(model.Case, scores(1), predictors, true, results, 95, predicted, se,
                              &tally);
            benchmark::DoNotOptimize(results);
            ++cases;
        }
    }
    state.counters["cases_per_second"] =
        benchmark::Counter(static_cast<double>(cases), benchmark::Counter::kIsRate);
    state.counters["time_per_case"] = benchmark::Counter(
        static_cast<double>(cases), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["evaluations_per_search"] =
        static_cast<double>(tally.Evaluations) / static_cast<double>(tally.Searches);
    state.counters["searches_per_case"] =
        static_cast<double>(tally.Searches) / static_cast<double>(cases);
}

}  // namespace

BENCHMARK(BM_CasesCommand)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaseAnalysis)->Unit(benchmark::kMillisecond);

// The cases command on 10,000 cases against the built-in example's
// summary statistics, on one thread and on one thread per processor:
// reading the table, analysing every row and formatting the CSV results,
// as `vornex-cli cases` does. The counter cases_per_second is the rate.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "analysis_source.h"
#include "cli_commands.h"
#include "summary_file.h"

namespace {

constexpr int kCases = 10000;

// A folder holding memory.txt (the built-in example as the desktop program
// saves it) and cases.csv with 10,000 plausible cases: scores spread
// around the example's means by a fixed, repeating pattern.
class BatchFiles {
public:
    BatchFiles() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vornex-cli-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        folder_ = pattern;
        std::ostringstream ignored;
        StderrMessages messages(ignored);
        if (!SaveSummaryFile(folder_ / "memory.txt", ExampleEntries(), 4, messages)) std::abort();
        std::ofstream csv(folder_ / "cases.csv", std::ios::binary);
        csv << "id,Memory,Age,Education,Vocabulary\n";
        char line[96];
        for (int i = 0; i < kCases; ++i) {
            std::snprintf(line, sizeof line, "B%05d,%d,%d,%d,%d\n", i, 20 + (i * 7) % 60,
                          20 + (i * 13) % 60, 8 + (i * 5) % 12, 30 + (i * 11) % 40);
            csv << line;
        }
    }
    ~BatchFiles() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::string Path(const char* name) const { return (folder_ / name).string(); }

private:
    std::filesystem::path folder_;
};

void BM_CasesCommand(benchmark::State& state) {
    static const BatchFiles files;
    CliOptions options;
    options.Command = CliCommand::Cases;
    options.SummaryFile = files.Path("memory.txt");
    options.CasesFile = files.Path("cases.csv");
    options.Format = OutputFormat::Csv;
    options.Threads = static_cast<unsigned>(state.range(0));
    options.Quiet = true;

    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        StderrMessages messages(err);
        const int code = RunCasesCommand(options, out, messages, false);
        if (code != kExitSuccess) {
            state.SkipWithError(("cases command failed: " + err.str()).c_str());
            break;
        }
        benchmark::DoNotOptimize(out.str().size());
    }
    state.counters["cases_per_second"] =
        benchmark::Counter(static_cast<double>(kCases) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
    state.counters["threads"] = static_cast<double>(options.Threads);
}

unsigned AllThreads() {
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? n : 1;
}

}  // namespace

// One pass of 10,000 analyses takes seconds, so one iteration is enough.
BENCHMARK(BM_CasesCommand)
    ->Arg(1)
    ->Arg(AllThreads())
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

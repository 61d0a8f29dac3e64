#pragma once

// Shared pieces of the command line's tests: where the program and the
// files are, and the built-in example's record built by hand
// (independently of the command line's own path from the worksheet
// entries).

#include <string>
#include <utility>
#include <vector>

#include "analysis_types.h"
#include "run_program.h"
#include "test_data.h"
#include "test_files.h"

inline std::string CliPath() {
    return VORNEX_CLI_PATH;
}

inline ProgramRun Cli(const std::vector<std::string>& args, bool errOnTerminal = false) {
    return RunProgram(CliPath(), args, errOnTerminal);
}

inline std::string DataFile(const std::string& name) {
    return TestDataPath("cli/" + name);
}

inline std::string ExampleFile(const std::string& name) {
    return std::string(VORNEX_EXAMPLES_DIR) + "/" + name;
}

// The built-in example as the desktop program would hand it to the
// analysis: k = 3, N = 120, names padded to 13 characters.
inline SummaryStatistics ExampleStatistics(IntervalKind interval = IntervalKind::TwoSided,
                                           std::vector<std::string> notes = {}) {
    SummaryStatistics s;
    s.PredictorCount = 3;
    s.SampleSize = 120;
    s.Interval = interval;
    s.VariableNames = {"Memory       ", "Age          ", "Education    ", "Vocabulary   "};
    const double means[] = {50, 45, 13.5, 48};
    const double sds[] = {10, 16, 3, 9.5};
    const double scores[] = {31, 62, 16, 55};
    for (int i = 1; i <= 4; ++i) {
        s.Means(i) = means[i - 1];
        s.SDs(i) = sds[i - 1];
        s.CaseScores(i) = scores[i - 1];
    }
    // The correlations as doubles, as the desktop keeps them, then widened.
    const double r[4][4] = {
        {1.00, -0.40, 0.35, 0.50},
        {-0.40, 1.00, -0.20, 0.10},
        {0.35, -0.20, 1.00, 0.45},
        {0.50, 0.10, 0.45, 1.00},
    };
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) s.Correlations(i, j) = r[i - 1][j - 1];
    s.Notes = std::move(notes);
    return s;
}

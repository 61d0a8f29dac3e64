// The analysis sweep with a fixed seed: every random valid input ends in
// finite results that keep the invariants, or in an error with a message.
// The longer run is the program analysis_sweep (same generator).

#include <gtest/gtest.h>

#include <cstdlib>

#include "analysis_sweep.h"

TEST(AnalysisSweep, EveryInputFinishesWithConsistentResultsOrAClearError) {
    SweepSettings settings;
    if (const char* n = std::getenv("VORNEX_SWEEP_INPUTS")) settings.Inputs = std::atoi(n);
    const SweepFigures figures = RunSweep(settings);

    EXPECT_EQ(figures.Inputs, settings.Inputs);
    EXPECT_GT(figures.Finished, settings.Inputs / 2) << "most random inputs should finish";
    for (const auto& v : figures.Violations) ADD_FAILURE() << v;
    for (const auto& [kind, count] : figures.ErrorsByKind) {
        // An error is acceptable only with a message a user can act on:
        // an analysis error, never a bare number or an empty text.
        EXPECT_EQ(kind.rfind("EAnalysisError: ", 0), 0u) << count << " x " << kind;
    }
    RecordProperty("slowest_seconds", std::to_string(figures.SlowestSeconds));
}

// Longer run of the analysis sweep; prints its figures.
// Usage: analysis_sweep [INPUTS [SEED]]

#include <cstdio>
#include <cstdlib>

#include "analysis_sweep.h"

// Runs the sweep once with the command line's input count and seed, prints the returned figures,
// and turns the list of invariant violations into the exit status.
int main(int argc, char** argv) {
    SweepSettings settings;
    // Without an argument this replaces the struct's own default of 200 inputs, or 30 under
    // AddressSanitizer, with 5000 in either build.
    settings.Inputs = argc > 1 ? std::atoi(argv[1]) : 5000;
    if (argc > 2) settings.Seed = std::strtoull(argv[2], nullptr, 10);
    const SweepFigures f = RunSweep(settings);

    std::printf("inputs tried:          %d (seed %llu)\n", f.Inputs,
                static_cast<unsigned long long>(settings.Seed));
    std::printf("finished with results: %d\n", f.Finished);
    std::printf("not positive definite: %d\n", f.NotPositiveDefinite);
    // The average is guarded against division by zero when no analysis ran; 2 s over 400 analyses
    // prints 5.00 ms.
    std::printf("analyses run:          %d in %.1f s (%.2f ms each on average)\n", f.Analyses,
                f.TotalSeconds, f.Analyses ? 1000.0 * f.TotalSeconds / f.Analyses : 0.0);
    std::printf("errors by kind:\n");
    for (const auto& [kind, count] : f.ErrorsByKind)
        std::printf("  %6d  %s\n", count, kind.c_str());
    std::printf("invariant violations:  %zu\n", f.Violations.size());
    for (const auto& v : f.Violations) std::printf("  %s\n", v.c_str());
    std::printf("estimate outside its percentage limits (not a fault): %d runs, e.g.\n%s\n",
                f.PercentageOutsideLimits, f.PercentageOutsideExample.c_str());
    std::printf("Z-OP outside its limits (not a fault): %d runs, e.g.\n%s\n", f.ZOPOutsideLimits,
                f.ZOPOutsideExample.c_str());
    std::printf("slowest analysis:      %.3f s on\n%s\n", f.SlowestSeconds, f.SlowestInput.c_str());
    // Only invariant violations make the status 1; errors by kind and estimates outside their
    // limits are printed but leave it 0.
    return f.Violations.empty() ? 0 : 1;
}

#pragma once

// A sweep of the analysis over random valid inputs: k from 1 to 5, N from
// k + 2 to 100,000 (log-uniform), random positive-definite correlation
// matrices (some nearly singular, some rounded to three decimals as users
// type them), means and SDs over several orders of magnitude, and case
// scores from the prediction out to 40 standard errors on either side.
//
// Every input must end either in a finished analysis whose results are
// finite and keep the invariants below, or in an error with a message;
// never in a crash or a hang. A watchdog aborts the process, printing the
// input, when one analysis runs longer than the limit.
//
// Invariants checked for each finished input:
// - 0 <= percentage lower limit <= upper limit <= 100, and the
//   discrepancy in units of the standard error of estimate lies between
//   the Z-OP limits (two-sided and one-sided);
// - one-sided limits lie inside the two-sided ones;
// - the mirror-image case (the same distance on the other side of the
//   prediction) gives the same |t|, p values, percentage and percentage
//   limits, and Z-OP with its limits negated and swapped.
// The percentage itself (the t test's tail probability) is not always
// inside its limits (normal probabilities of sqrt(c) times the limits on
// the non-centrality): with few degrees of freedom and a large t, or a
// case far from the predictors' means, it can lie outside. Such inputs are
// counted, with an example, rather than failed. So are runs whose Z-OP
// lies outside its limits: Z-OP divides by s_y sqrt(1 - R^2), the limits
// rest on the larger standard error of estimate.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "analysis_types.h"

struct SweepFigures {
    int Inputs = 0;
    int Finished = 0;
    int NotPositiveDefinite = 0;
    std::map<std::string, int> ErrorsByKind;  // "type: message" -> count
    std::vector<std::string> Violations;      // invariant failures, with their input
    int PercentageOutsideLimits = 0;          // runs whose estimate lies outside its limits
    std::string PercentageOutsideExample;
    int ZOPOutsideLimits = 0;  // runs whose Z-OP lies outside its limits
    std::string ZOPOutsideExample;
    double SlowestSeconds = 0;
    std::string SlowestInput;
    double TotalSeconds = 0;
    int Analyses = 0;
};

// Builds with AddressSanitizer (which the test suite's second pass uses,
// unoptimised) run the analysis some twenty times slower: the sweep then
// tries fewer inputs and allows each analysis proportionally longer.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr double kSweepSlowdown = 20.0;
#else
inline constexpr double kSweepSlowdown = 1.0;
#endif

struct SweepSettings {
    std::uint64_t Seed = 20261215;
    int Inputs = kSweepSlowdown > 1 ? 30 : 200;
    double WatchdogSeconds = 5.0 * kSweepSlowdown;
};

SweepFigures RunSweep(const SweepSettings& settings);

// One input of the sweep, described so that it can be run again by hand.
std::string DescribeInput(const SummaryStatistics& stats);

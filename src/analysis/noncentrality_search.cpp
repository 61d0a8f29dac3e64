#include "noncentrality_search.h"

#include <cmath>
#include <string>

#include "analysis_error.h"
#include "decimal_text.h"
#include "distrib.h"

namespace {

// The p-quantile of the non-central t rises with delta, so
// "t* > Quantile(p)" holds exactly when F_delta(t*) > p: one evaluation of
// the distribution function answers each step of the search, where asking
// for the quantile would cost a whole root search of its own (and, for the
// large non-centralities of extreme cases, minutes instead of a fraction
// of a second). The decisions, and so the limits, are the same.
bool QuantileBelow(const tNon_central_t_distribution& distribution, Extended tStar, Extended p) {
    return distribution.Distribution_function(tStar) > p;
}

// "t* < Quantile(p)" holds exactly when F_delta(t*) < p.
bool QuantileAbove(const tNon_central_t_distribution& distribution, Extended tStar, Extended p) {
    return distribution.Distribution_function(tStar) < p;
}

// Moves the bracket end to a new non-centrality, refusing one that the
// distribution cannot take with a message the user can act on.
void MoveTo(tNon_central_t_distribution& distribution, Extended df, Extended delta,
            Extended tStar) {
    if (!(std::fabs(delta) < Non_central_delta_limit)) {
        const std::string t = FormatGeneral(tStar, 4);  // "%.4Lg" in any locale
        throw EAnalysisError(
            std::string("The confidence limits cannot be computed: the case lies too far from "
                        "the score the regression equation predicts (the search needed a "
                        "non-centrality beyond ") +
            (delta < 0 ? "-65536" : "65536") + " for the statistic " + t +
            "). Check the summary statistics and the case's scores.");
    }
    distribution.Set_parameters(df, delta, 0);
}

}  // namespace

Extended FindNoncentrality(Extended df, Extended tStar, Extended p) {
    Extended lo = -1;
    Extended hi = 1;
    tNon_central_t_distribution distribution(df, 1);

    // Expand upward while the quantile at hi is still below t*.
    while (QuantileBelow(distribution, tStar, p)) {
        lo = hi;
        hi = 2 * hi;
        MoveTo(distribution, df, hi, tStar);
    }
    // Only when the bracket did not move up: expand downward while the
    // quantile at lo is still above t*.
    if (lo < 0) {
        MoveTo(distribution, df, lo, tStar);
        while (QuantileAbove(distribution, tStar, p)) {
            hi = lo;
            lo = 2 * lo;
            MoveTo(distribution, df, lo, tStar);
        }
    }
    // Bisect; a t* equal to the quantile moves hi.
    do {
        const Extended mid = (lo + hi) / 2;
        distribution.Set_parameters(df, mid, 0);
        if (QuantileBelow(distribution, tStar, p)) {
            lo = mid;
        } else {
            hi = mid;
        }
    } while (hi - lo >= 1e-6L);
    // The root lies in the final bracket (width 2^-20 from the starting
    // widths, all powers of 2); its middle is within half that width of
    // the root, where the last midpoint, one end of the bracket, could be
    // a whole width away. The limits are sqrt(c) times this value, and c
    // exceeds 1 for small samples, so the extra half step keeps them within
    // 1e-6 of the exact limits.
    return (lo + hi) / 2;
}

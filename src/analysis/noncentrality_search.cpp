#include "noncentrality_search.h"

#include "distrib.h"

Extended FindNoncentrality(Extended df, Extended tStar, Extended p) {
    Extended lo = -1;
    Extended hi = 1;
    tNon_central_t_distribution distribution(df, 1);

    // Expand upward while the quantile at hi is still below t*.
    while (tStar > distribution.Quantile(p)) {
        lo = hi;
        hi = 2 * hi;
        distribution.Set_parameters(df, hi, 0);
    }
    // Only when the bracket did not move up: expand downward while the
    // quantile at lo is still above t*.
    if (lo < 0) {
        distribution.Set_parameters(df, lo, 0);
        while (tStar < distribution.Quantile(p)) {
            hi = lo;
            lo = 2 * lo;
            distribution.Set_parameters(df, lo, 0);
        }
    }
    // Bisect; a t* equal to the quantile moves hi.
    do {
        const Extended mid = (lo + hi) / 2;
        distribution.Set_parameters(df, mid, 0);
        if (tStar > distribution.Quantile(p)) {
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

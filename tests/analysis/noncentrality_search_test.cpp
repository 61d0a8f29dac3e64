// Tests of the non-centrality search. Reference: the root of
// F_nct(t*; df, delta) = p found with Boost.Math's non-central t
// distribution function and the TOMS 748 solver (reference_model.h). The
// bisection stops once the bracket is narrower than 1e-6 (2^-20 from the
// starting widths) and returns the bracket's middle, so the two agree to
// 2^-21 = 4.8e-7; the tests allow 5e-7.

#include "noncentrality_search.h"

#include <gtest/gtest.h>

#include "distrib.h"
#include "reference_model.h"

namespace {

struct Case {
    long double df, tStar, p;
};

// t* around 0, moderately and far out on both sides (the bracket must
// then double outward many times), small and large df, both tails.
const Case kCases[] = {
    {1, 0.5L, 0.975L},   {1, -3, 0.025L},     {2, 1.2L, 0.95L},    {3, -0.1L, 0.05L},
    {4, 0, 0.975L},      {9, 2.5L, 0.025L},   {14, -6.2L, 0.975L}, {27, 15, 0.95L},
    {58, -40, 0.025L},   {120, 0.05L, 0.05L}, {400, -95, 0.975L},  {994, 190, 0.025L},
    {994, -190, 0.975L}, {7, 1e-9L, 0.5L},
};

TEST(FindNoncentrality, AgreesWithBoostsRoot) {
    for (const auto& c : kCases) {
        const double expected = reference::ReferenceNoncentrality(
            static_cast<double>(c.df), static_cast<double>(c.tStar), static_cast<double>(c.p));
        EXPECT_NEAR(static_cast<double>(FindNoncentrality(c.df, c.tStar, c.p)), expected, 5e-7)
            << "df " << static_cast<double>(c.df) << ", t* " << static_cast<double>(c.tStar)
            << ", p " << static_cast<double>(c.p);
    }
}

TEST(FindNoncentrality, RisesWithTheObservedStatistic) {
    // The quantile rises with delta, so the root rises with t*; and the
    // root for the larger probability lies below that for the smaller one.
    long double previous = -1e9L;
    for (long double t : {-20.0L, -3.0L, -0.5L, 0.0L, 0.5L, 3.0L, 20.0L}) {
        const long double delta = FindNoncentrality(12, t, 0.975L);
        EXPECT_GT(delta, previous) << static_cast<double>(t);
        EXPECT_LT(delta, FindNoncentrality(12, t, 0.025L)) << static_cast<double>(t);
        previous = delta;
    }
}

TEST(FindNoncentrality, MedianOfTheCentralTIsZero) {
    // With p = 1/2 and t* = 0 the root is delta = 0 (the central t is
    // symmetric), which the bisection brackets from [-1, 1] directly.
    EXPECT_NEAR(static_cast<double>(FindNoncentrality(10, 0, 0.5L)), 0.0, 5e-7);
}

TEST(FindNoncentrality, ADistributionArgumentErrorPropagates) {
    // Degrees of freedom must exceed 0.
    EXPECT_THROW(FindNoncentrality(0, 1, 0.975L), EArgumentError);
}

}  // namespace

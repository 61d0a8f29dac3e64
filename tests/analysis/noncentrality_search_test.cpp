// Tests of the non-centrality search. Reference: the root of
// F_nct(t*; df, delta) = p found with Boost.Math's non-central t
// distribution function and the TOMS 748 solver to 45 bits
// (reference_model.h). FindNoncentrality takes Newton's method on the
// ladder at t* (to about 1e-12 of the root's spread
// sqrt(1 + t*^2 / (2 df))), and the tests allow 1e-11 times the spread.
// SolveNoncentrality with the distribution object alone, the bracket and
// Brent's method, stops once its bracket is narrower than 1e-10 of the
// spread, and the distribution object's own error (about 1e-10, from the
// six-term log-gamma) moves the root by up to about 2e-9 of it.

#include "noncentrality_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "analysis_error.h"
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
        const double spread = std::sqrt(1 + static_cast<double>(c.tStar * c.tStar / (2 * c.df)));
        EXPECT_NEAR(static_cast<double>(FindNoncentrality(c.df, c.tStar, c.p)), expected,
                    1e-11 * spread)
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
    // symmetric), which is also where the normal approximation starts.
    EXPECT_NEAR(static_cast<double>(FindNoncentrality(10, 0, 0.5L)), 0.0, 1e-10);
}

TEST(SolveNoncentrality, TakesAFewEvaluationsPerSearch) {
    // From the normal approximation the bracketing step and Brent's
    // interpolation need about five distribution-function calls; none of
    // the cases above may need more than ten.
    for (const auto& c : kCases) {
        tNon_central_t_distribution distribution(c.df, 1);
        const NoncentralityRoot root = SolveNoncentrality(distribution, c.df, c.tStar, c.p);
        EXPECT_EQ(root.Place, RootPlace::Found);
        EXPECT_GE(root.Evaluations, 1);
        EXPECT_LE(root.Evaluations, 10)
            << static_cast<double>(c.df) << " " << static_cast<double>(c.tStar);
    }
}

TEST(SolveNoncentrality, ARootBeyondTheRangeIsReportedAtOnce) {
    // With 116 df, t* = -1e6 needs a non-centrality far below -65536 (about
    // -870,000): the search stops at the end of the range after one or two
    // evaluations and says on which side the root lies.
    tNon_central_t_distribution distribution(116, 1);
    const NoncentralityRoot below = SolveNoncentrality(distribution, 116, -1e6L, 0.975L);
    EXPECT_EQ(below.Place, RootPlace::BelowRange);
    EXPECT_EQ(below.Delta, -LargestNoncentrality());
    EXPECT_LE(below.Evaluations, 2);
    const NoncentralityRoot above = SolveNoncentrality(distribution, 116, 1e6L, 0.025L);
    EXPECT_EQ(above.Place, RootPlace::AboveRange);
    EXPECT_EQ(above.Delta, LargestNoncentrality());
    // FindNoncentrality turns that into a message naming the bound.
    try {
        (void)FindNoncentrality(116, -1e6L, 0.975L);
        ADD_FAILURE() << "no error";
    } catch (const EAnalysisError& e) {
        EXPECT_NE(std::string(e.what()).find("beyond -65536 for the statistic -1e+06"),
                  std::string::npos)
            << e.what();
    }
}

TEST(LargestNoncentrality, IsTheLargestTheDistributionAccepts) {
    const long double largest = LargestNoncentrality();
    EXPECT_NO_THROW(tNon_central_t_distribution(10, largest));
    EXPECT_NO_THROW(tNon_central_t_distribution(10, -largest));
    EXPECT_THROW(tNon_central_t_distribution(10, std::nextafter(largest, 1e6L)), EArgumentError);
}

TEST(FindNoncentrality, ADistributionArgumentErrorPropagates) {
    // Degrees of freedom must exceed 0.
    EXPECT_THROW(FindNoncentrality(0, 1, 0.975L), EArgumentError);
}

}  // namespace

// Tests of the non-central t distribution function at a fixed point, as a
// function of the non-centrality, and of the Newton search built on it.
// References: Boost.Math's non-central t in long double (exact to about
// 1e-18 for non-centralities up to a few thousand), its derivative by a
// central difference of Boost's values, the roots from Boost and TOMS 748
// to 62 bits (reference_model.h), and mpmath 1.3 values at 40 digits for
// non-centralities above 200 (from tests/stats, by quadrature of the
// defining integral).

#include "noncentral_t_point.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/distributions/non_central_t.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>

#include "distrib.h"
#include "noncentrality_search.h"
#include "reference_model.h"

namespace {

using LD = long double;

LD BoostCdf(LD df, LD delta, LD t) {
    if (delta == 0) return boost::math::cdf(boost::math::students_t_distribution<LD>(df), t);
    return boost::math::cdf(boost::math::non_central_t_distribution<LD>(df, delta), t);
}

const LD kDfs[] = {1, 2, 3, 5, 10, 22, 116, 1000, 39994};
const LD kPoints[] = {-40, -6, -2.5L, -0.8L, 0, 0.3L, 1.7L, 4, 12};
const LD kDeltas[] = {-50, -12, -4, -1.3L, -0.2L, 0, 0.05L, 0.9L, 2.2L, 5, 15, 45};

TEST(NoncentralTAtPoint, AgreesWithBoostToTwelveDigits) {
    // Absolute 1e-15 plus a relative 1e-12 of the smaller of F and 1 - F:
    // the searches ask for F between about 0.01 and 0.99, where this is a
    // relative 1e-12 (the distribution object, with its six-term
    // log-gamma, is off by up to 3e-10 there). Measured: a few 1e-17 up to
    // 1000 df, up to 5.4e-16 with 39,994 df (the log-gamma values of
    // arguments near 20,000 keep about 1e-16 of the incomplete betas).
    int compared = 0;
    for (const LD df : kDfs)
        for (const LD t : kPoints) {
            NoncentralTAtPoint point(df, t);
            for (const LD delta : kDeltas) {
                NoncentralTAtPoint::Value value;
                ASSERT_TRUE(point.Evaluate(delta, value));
                const LD exact = BoostCdf(df, delta, t);
                const LD smaller = std::min(exact, 1 - exact);
                EXPECT_LE(std::fabs(value.F - exact), 1e-15L + 1e-12L * smaller)
                    << "df " << static_cast<double>(df) << ", t " << static_cast<double>(t)
                    << ", delta " << static_cast<double>(delta);
                ++compared;
            }
        }
    EXPECT_EQ(compared, 9 * 9 * 12);
}

TEST(NoncentralTAtPoint, SlopeIsTheDerivativeInDelta) {
    // Central difference of Boost's values with step 1e-5: its own error is
    // about 1e-10 of the slope's scale (h^2 times the third derivative, and
    // 1e-19 / 1e-5 of rounding).
    for (const LD df : {1.0L, 4.0L, 30.0L, 500.0L})
        for (const LD t : {-5.0L, -1.0L, 0.0L, 0.6L, 3.0L})
            for (const LD delta : {-6.0L, -1.5L, 0.0L, 0.4L, 2.0L, 7.0L}) {
                NoncentralTAtPoint point(df, t);
                NoncentralTAtPoint::Value value;
                ASSERT_TRUE(point.Evaluate(delta, value));
                constexpr LD h = 1e-5L;
                const LD slope =
                    (BoostCdf(df, delta + h, t) - BoostCdf(df, delta - h, t)) / (2 * h);
                EXPECT_NEAR(static_cast<double>(value.Slope), static_cast<double>(slope), 1e-9)
                    << "df " << static_cast<double>(df) << ", t " << static_cast<double>(t)
                    << ", delta " << static_cast<double>(delta);
                EXPECT_LE(value.Slope, 1e-18L);  // 0 but for rounding where F is flat
            }
}

TEST(NoncentralTAtPoint, AgreesWithQuadratureAtLargeNonCentralities) {
    // mpmath values (see the top of the file); lambda about 25,000, where
    // the exact log-gamma values at the Poisson mode, numbers near 2.5e5,
    // keep a relative 1e-13.
    struct Case {
        LD df, delta, t, expected;
    };
    const Case cases[] = {
        {40, 223, 260, 0.8904722437946879810L},
        {40, 224, 260, 0.8835350721651107132L},
        {40, -224, -190, 0.9483083355822843555L},
    };
    for (const Case& c : cases) {
        NoncentralTAtPoint point(c.df, c.t);
        NoncentralTAtPoint::Value value;
        ASSERT_TRUE(point.Evaluate(c.delta, value));
        EXPECT_NEAR(static_cast<double>(value.F), static_cast<double>(c.expected), 1e-13)
            << static_cast<double>(c.delta);
    }
}

TEST(NoncentralTAtPoint, DeclinesWhatTheLadderDoesNotServe) {
    // Beyond lambda = 500,000 the caller evaluates another way.
    NoncentralTAtPoint point(116, -1100);
    NoncentralTAtPoint::Value value;
    EXPECT_FALSE(point.Evaluate(-1001, value));
    EXPECT_TRUE(point.Evaluate(-999, value));
    // (1 - y)^h below the long double range: 39994 df far out in t.
    NoncentralTAtPoint far(39994, 3000);
    EXPECT_FALSE(far.Evaluate(2, value));
}

struct RootCase {
    LD df, tStar, p;
};

// t* around 0, moderately and far out on both sides, small and large df,
// the probabilities of the two-sided and the one-sided limits.
std::vector<RootCase> RootCases() {
    std::vector<RootCase> cases;
    for (const LD df : {1.0L, 2.0L, 3.0L, 6.0L, 22.0L, 116.0L, 1000.0L, 39994.0L})
        for (const LD t :
             {-30.0L, -9.0L, -4.0L, -2.0L, -0.7L, -0.05L, 0.0L, 0.4L, 1.3L, 3.0L, 7.0L})
            for (const LD p : {0.975L, 0.025L, 0.95L, 0.05L}) {
                if (std::fabs(t) > 5 && df < 3) continue;  // roots beyond Boost's exact range
                cases.push_back({df, t, p});
            }
    return cases;
}

TEST(SolveNoncentralityAtPoint, FindsTheExactRootInTwoOrThreeEvaluations) {
    // Within 1e-11 of the root's spread sqrt(1 + t*^2 / (2 df)) of the
    // exact root (the Newton iteration stops when its predicted error is
    // below 1e-12 of it); at most 5 distribution-function calls (measured:
    // 5 only for 3 df and t* = -30, where the normal approximation starts
    // far off), and on average fewer than 3.
    int evaluations = 0;
    int searches = 0;
    for (const RootCase& c : RootCases()) {
        tNon_central_t_distribution distribution(c.df, 1);
        NoncentralTAtPoint point(c.df, c.tStar);
        const NoncentralityRoot root = SolveNoncentrality(point, distribution, c.p);
        const LD exact = reference::ExactNoncentrality(c.df, c.tStar, c.p);
        const LD spread = std::sqrt(1 + c.tStar * c.tStar / (2 * c.df));
        EXPECT_EQ(root.Place, RootPlace::Found);
        EXPECT_LE(std::fabs(root.Delta - exact), 1e-11L * spread)
            << "df " << static_cast<double>(c.df) << ", t* " << static_cast<double>(c.tStar)
            << ", p " << static_cast<double>(c.p) << ": " << static_cast<double>(root.Delta)
            << " against " << static_cast<double>(exact);
        EXPECT_LE(root.Evaluations, 5)
            << static_cast<double>(c.df) << " " << static_cast<double>(c.tStar);
        evaluations += root.Evaluations;
        ++searches;
    }
    EXPECT_LT(static_cast<double>(evaluations) / searches, 3.0);
}

TEST(SolveNoncentralityAtPoint, FallsBackToTheBracketBeyondTheLadder) {
    // t* = -1500 with 116 df needs a non-centrality near -1400, beyond the
    // ladder: the bracket and Brent's method find it with the distribution
    // object, as the search without a ladder does.
    tNon_central_t_distribution distribution(116, 1);
    NoncentralTAtPoint point(116, -1500);
    const NoncentralityRoot root = SolveNoncentrality(point, distribution, 0.975L);
    tNon_central_t_distribution other(116, 1);
    const NoncentralityRoot plain = SolveNoncentrality(other, 116, -1500, 0.975L);
    EXPECT_EQ(root.Place, RootPlace::Found);
    EXPECT_LT(root.Delta, -1000);
    EXPECT_NEAR(static_cast<double>(root.Delta), static_cast<double>(plain.Delta),
                1e-8 * static_cast<double>(std::sqrt(1 + 1500.0L * 1500 / 232)));
    // And a root beyond the accepted range is reported as such.
    NoncentralTAtPoint beyond(116, -1e6L);
    EXPECT_EQ(SolveNoncentrality(beyond, distribution, 0.975L).Place, RootPlace::BelowRange);
}

}  // namespace

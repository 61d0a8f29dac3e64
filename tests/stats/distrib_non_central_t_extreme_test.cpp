// The non-central t far from the origin: many degrees of freedom together
// with a large non-centrality, where the gamma-function ratios of the
// series overflow on their own although every term is small. These are the
// distributions behind the confidence limits of a case tens of standard
// errors from its prediction in a large control sample.
//
// Reference: Boost.Math's non_central_t (an independent algorithm), in
// double precision. Tolerance 1e-8 absolute: the series' own stopping rule
// (2.5e-12) and the six-term log-gamma (about 1e-10 relative) are far
// inside it, while Boost's double-precision evaluation limits the
// comparison.

#include <gtest/gtest.h>

#include <boost/math/distributions/non_central_t.hpp>

#include "distrib.h"

namespace {

struct ExtremeCase {
    long double df;
    long double delta;
};

class NonCentralTExtreme : public testing::TestWithParam<ExtremeCase> {};

TEST_P(NonCentralTExtreme, AgreesWithBoostAroundTheCentre) {
    const ExtremeCase c = GetParam();
    tNon_central_t_distribution d(c.df, c.delta);
    const boost::math::non_central_t_distribution<double> reference(static_cast<double>(c.df),
                                                                    static_cast<double>(c.delta));
    // Points from 3 standard deviations below to 3 above the centre, where
    // the distribution function moves from near 0 to near 1.
    const long double spread = std::sqrt(1 + c.delta * c.delta / (2 * c.df));
    for (int i = -3; i <= 3; ++i) {
        const long double x = c.delta + i * spread;
        long double mine = 0;
        ASSERT_NO_THROW(mine = d.Distribution_function(x)) << "x = " << static_cast<double>(x);
        EXPECT_NEAR(static_cast<double>(mine), boost::math::cdf(reference, static_cast<double>(x)),
                    1e-8)
            << "df " << static_cast<double>(c.df) << ", delta " << static_cast<double>(c.delta)
            << ", x " << static_cast<double>(x);
        long double density = 0;
        ASSERT_NO_THROW(density = d.Density(x));
        EXPECT_NEAR(static_cast<double>(density),
                    boost::math::pdf(reference, static_cast<double>(x)), 1e-8);
    }
}

// Large non-centralities, up to the limit of 65536, where the distribution
// function samples its series (above lambda = 25,000, that is |Delta|
// above 223.6) and where Boost's own evaluation drifts (by 4e-8 at a
// non-centrality of 12,500). Reference values: mpmath 1.3 at 40
// significant digits, by quadrature of the defining integral
//   F(x) = E[Phi(x sqrt(V/df) - Delta)], V chi-square with df degrees of freedom,
// which agrees with Boost to 1e-19 where Boost is exact (df 10, Delta -300,
// x -500 and df 3, Delta -1000, x -3000 below). Tolerance 1e-10 absolute:
// each sampled incomplete beta is good to the continued fraction's
// relative 5e-12 (measured errors up to 4.4e-11).
struct LargeCase {
    long double df, delta, x, expected;
};

TEST(NonCentralTLarge, AgreesWithAnIndependentQuadrature) {
    const LargeCase cases[] = {
        {40, 223, 260, 0.8904722437946879810L},  // just below the switch: the series
        {40, 224, 260, 0.8835350721651107132L},  // just above it: the sampled sum
        {40, -224, -190, 0.9483083355822843555L},
        {10, -300, -500, 0.03641446947321471316L},
        {10, -300, -330, 0.3969847723347403797L},
        {2, 250, 900, 0.9257402994073944039L},
        {1, 800, 2000, 0.6891565536063591601L},
        {3, -1000, -3000, 0.04635793522017076585L},
        {5000, 1000, 1010, 0.8365205586592999330L},
        {116, -3072, -3684.92L, 0.005120806629584514993L},
        {999995, -5000, -5000, 0.5001776132058194680L},
        {116, -30000, -33000, 0.08650853605088240989L},
        {116, 30000, 33000, 0.9134914639491175901L},
        {116, -60000, -66000, 0.08650851807494908747L},
        {116, -65000, -74000, 0.03225085094433277006L},
        {116, -65535, -65535, 0.5174628365391868506L},
    };
    for (const LargeCase& c : cases) {
        const tNon_central_t_distribution d(c.df, c.delta);
        EXPECT_NEAR(static_cast<double>(d.Distribution_function(c.x)),
                    static_cast<double>(c.expected), 1e-10)
            << "df " << static_cast<double>(c.df) << ", delta " << static_cast<double>(c.delta)
            << ", x " << static_cast<double>(c.x);
    }
}

TEST(NonCentralTLarge, TheInputThatLoopedForEverFinishes) {
    // With 999995 degrees of freedom, Delta = -3072 and x = -3684.92 the
    // upward run's remainder estimate settled at 3.0e-12, just above its
    // stopping limit of 2.5e-12, after the terms had underflowed to 0, and
    // the run never ended. F is 1.4e-11052 there (mpmath, as above).
    const tNon_central_t_distribution d(999995, -3072);
    EXPECT_NEAR(static_cast<double>(d.Distribution_function(-3684.92L)), 0.0, 1e-10);
    // The same parameters with x at the centre, where F is about 1/2.
    EXPECT_NEAR(static_cast<double>(d.Distribution_function(-3072)), 0.5, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Cases, NonCentralTExtreme,
                         testing::Values(ExtremeCase{9998, 400}, ExtremeCase{9998, -400},
                                         ExtremeCase{2000, 1500}, ExtremeCase{99998, 1200},
                                         ExtremeCase{50, 3000}));

}  // namespace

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

INSTANTIATE_TEST_SUITE_P(Cases, NonCentralTExtreme,
                         testing::Values(ExtremeCase{9998, 400}, ExtremeCase{9998, -400},
                                         ExtremeCase{2000, 1500}, ExtremeCase{99998, 1200},
                                         ExtremeCase{50, 3000}));

}  // namespace

// The base rate of abnormal results among healthy people by Monte Carlo
// simulation, against exact values: independent tests give the binomial
// tail (Boost.Math), two correlated tests the bivariate normal probability
// (through Owen's T function, Boost.Math), each within four Monte Carlo
// standard errors. The fixed seed reproduces every digit. The portable
// generator's logarithm is checked against std::log and its normal
// variates against the normal's moments and distribution function.

#include "profile_base_rate.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/special_functions/owens_t.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "analysis_error.h"
#include "portable_random.h"

namespace {

constexpr auto kBelow = ImpairmentDirection::BelowPrediction;
constexpr auto kAbove = ImpairmentDirection::AbovePrediction;

TestCorrelations Identity(int m) {
    TestCorrelations r;
    r.Size = m;
    r.Values.assign(static_cast<std::size_t>(m * m), 0.0);
    for (int i = 0; i < m; ++i) r.Values[static_cast<std::size_t>(i * m + i)] = 1;
    return r;
}

TestCorrelations TwoTests(double rho) {
    return {2, {1, rho, rho, 1}};
}

// P(Z1 < h, Z2 < h) for standard normals with correlation rho:
// Phi(h) - 2 T(h, sqrt((1 - rho) / (1 + rho))) (Owen 1956, the case h = k).
double BivariateBothBelow(double h, double rho) {
    const boost::math::normal_distribution<double> normal;
    return boost::math::cdf(normal, h) -
           2 * boost::math::owens_t(h, std::sqrt((1 - rho) / (1 + rho)));
}

// Four Monte Carlo standard errors of the exact probability (the
// estimate's own standard error is 0 when no draw reached j), and at least
// one draw's worth.
void ExpectWithinFourSE(const BaseRates& rates, std::size_t j, double exactPercent) {
    const double p = exactPercent / 100;
    const double draws = static_cast<double>(rates.Draws);
    const double se = 100 * std::sqrt(p * (1 - p) / draws);
    EXPECT_NEAR(rates.AtLeastPercent[j], exactPercent, std::max(4 * se, 100 / draws))
        << "at least " << j + 1 << " abnormal";
}

TEST(ProfileBaseRate, IndependentTestsGiveTheBinomialTail) {
    struct Case {
        int m;
        double alpha;
    };
    for (const Case c : {Case{1, 0.05}, Case{5, 0.05}, Case{10, 0.05}, Case{6, 0.16}}) {
        const std::vector<ImpairmentDirection> directions(static_cast<std::size_t>(c.m), kBelow);
        const BaseRates rates = SimulateBaseRates(Identity(c.m), directions, c.alpha, 400000);
        ASSERT_EQ(rates.AtLeastPercent.size(), static_cast<std::size_t>(c.m));
        const boost::math::binomial_distribution<double> binomial(c.m, c.alpha);
        for (int j = 1; j <= c.m; ++j) {
            // P(X >= j) = 1 - P(X <= j - 1)
            const double exact = 100 * boost::math::cdf(complement(binomial, j - 1));
            ExpectWithinFourSE(rates, static_cast<std::size_t>(j - 1), exact);
            // The standard error is the binomial one of the estimate.
            const double p = rates.AtLeastPercent[static_cast<std::size_t>(j - 1)] / 100;
            EXPECT_DOUBLE_EQ(rates.StandardErrorPercent[static_cast<std::size_t>(j - 1)],
                             100 * std::sqrt(p * (1 - p) / 400000));
        }
    }
}

TEST(ProfileBaseRate, TwoCorrelatedTestsGiveTheBivariateNormalProbability) {
    const boost::math::normal_distribution<double> normal;
    const double h = boost::math::quantile(normal, 0.05);
    for (double rho : {-0.7, 0.0, 0.3, 0.6, 0.9}) {
        const BaseRates rates = SimulateBaseRates(TwoTests(rho), {kBelow, kBelow}, 0.05, 1000000);
        const double both = BivariateBothBelow(h, rho);
        ExpectWithinFourSE(rates, 1, 100 * both);
        ExpectWithinFourSE(rates, 0, 100 * (2 * 0.05 - both));
        EXPECT_NEAR(rates.NormalThreshold, h, 1e-9);
    }
}

TEST(ProfileBaseRate, ATestImpairedAboveItsPredictionMirrorsItsCorrelations) {
    // Abnormal high on test 2 and low on test 1, correlation rho: the
    // same as both low with correlation -rho.
    const boost::math::normal_distribution<double> normal;
    const double h = boost::math::quantile(normal, 0.05);
    const double rho = 0.7;
    const BaseRates mixed = SimulateBaseRates(TwoTests(rho), {kBelow, kAbove}, 0.05, 1000000);
    const double both = BivariateBothBelow(h, -rho);
    ExpectWithinFourSE(mixed, 1, 100 * both);
    EXPECT_LT(mixed.AtLeastPercent[1], 0.1);  // against 1.8% for both low
}

TEST(ProfileBaseRate, TheFixedSeedReproducesEveryDigit) {
    const TestCorrelations r{3, {1, 0.5, 0.2, 0.5, 1, 0.4, 0.2, 0.4, 1}};
    const std::vector<ImpairmentDirection> directions{kBelow, kAbove, kBelow};
    const BaseRates a = SimulateBaseRates(r, directions, 0.05, 20000);
    const BaseRates b = SimulateBaseRates(r, directions, 0.05, 20000);
    EXPECT_EQ(a.AtLeastPercent, b.AtLeastPercent);
    EXPECT_EQ(a.Seed, kDefaultBaseRateSeed);
    const BaseRates other = SimulateBaseRates(r, directions, 0.05, 20000, 12345);
    EXPECT_NE(a.AtLeastPercent, other.AtLeastPercent);
    // The rates never rise with j.
    for (std::size_t j = 1; j < a.AtLeastPercent.size(); ++j)
        EXPECT_LE(a.AtLeastPercent[j], a.AtLeastPercent[j - 1]);
}

TEST(ProfileBaseRate, RefusesWhatIsNoCorrelationMatrixOfTheTests) {
    const std::vector<ImpairmentDirection> two{kBelow, kBelow};
    const TestCorrelations cases[] = {
        {2, {1, 0.5, 0.4, 1}},                           // not symmetric
        {2, {1, 1.2, 1.2, 1}},                           // beyond 1
        {2, {0.9, 0.5, 0.5, 1}},                         // diagonal not 1
        {2, {1, 1, 1, 1}},                               // singular
        {3, {1, 0.9, -0.9, 0.9, 1, 0.9, -0.9, 0.9, 1}},  // not positive definite
        {2, {1, 0.5, 0.5}},                              // not square
    };
    for (const TestCorrelations& r : cases) {
        const std::vector<ImpairmentDirection> directions(static_cast<std::size_t>(r.Size), kBelow);
        EXPECT_THROW(SimulateBaseRates(r, directions, 0.05, 10), EAnalysisError);
    }
    EXPECT_THROW(SimulateBaseRates(Identity(3), two, 0.05, 10), EAnalysisError);
    EXPECT_THROW(SimulateBaseRates(Identity(2), two, 0.05, 0), EAnalysisError);
}

TEST(ProfileBaseRate, CholeskyFactorReproducesTheMatrix) {
    const TestCorrelations r{3, {1, 0.5, 0.2, 0.5, 1, 0.4, 0.2, 0.4, 1}};
    const std::vector<double> l = CholeskyFactor(r);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double sum = 0;
            for (int k = 0; k < 3; ++k)
                sum +=
                    l[static_cast<std::size_t>(i * 3 + k)] * l[static_cast<std::size_t>(j * 3 + k)];
            EXPECT_NEAR(sum, r(i, j), 1e-15);
            if (j > i) {
                EXPECT_EQ(l[static_cast<std::size_t>(i * 3 + j)], 0);
            }
        }
}

TEST(PortableRandom, LogAndExpAgreeWithTheStandardLibraryToTheLastFewDigits) {
    for (double x : {1e-300, 2.2250738585072014e-308, 1e-17, 0.001, 0.5, 0.7071067811865476,
                     0.70710678118654746, 0.9999999, 1.0, 1.0000001, 1.41421356, 2.0, 10.0, 1e300})
        EXPECT_NEAR(PortableLog(x), std::log(x), 4e-16 * std::max(1.0, std::fabs(std::log(x))))
            << x;
    EXPECT_EQ(PortableLog(1.0), 0.0);
    for (double x : {-700.0, -50.0, -6.7, -1.0, -0.35, -1e-10, 0.0, 0.5, 3.0, 700.0})
        EXPECT_NEAR(PortableExp(x) / std::exp(x), 1.0, 4e-16) << x;
    EXPECT_EQ(PortableExp(0.0), 1.0);
}

// The standard normal's probability of each of 16 bins (cut at -3.5,
// -3, ..., 3.5) against the counts of 4 million variates: Pearson's
// chi-square with 15 df stays below its 0.999 quantile, 37.7; the first
// two moments and the fourth lie within four standard errors.
TEST(PortableRandom, NormalVariatesFollowTheNormalDistribution) {
    const boost::math::normal_distribution<double> normal;
    constexpr int kBins = 16;
    constexpr long n = 4000000;
    std::vector<long> counts(kBins, 0);
    PortableRandom random(1);
    double sum = 0;
    double squares = 0;
    double fourth = 0;
    for (long i = 0; i < n; ++i) {
        const double z = random.Normal();
        sum += z;
        squares += z * z;
        fourth += z * z * z * z;
        const double bin = std::floor((z + 3.5) / 0.5) + 1;
        ++counts[static_cast<std::size_t>(std::clamp(bin, 0.0, kBins - 1.0))];
    }
    double chiSquare = 0;
    for (int b = 0; b < kBins; ++b) {
        const double low = b == 0 ? 0 : boost::math::cdf(normal, -3.5 + 0.5 * (b - 1));
        const double high = b == kBins - 1 ? 1 : boost::math::cdf(normal, -3.5 + 0.5 * b);
        const double expected = (high - low) * n;
        const double d = static_cast<double>(counts[static_cast<std::size_t>(b)]) - expected;
        chiSquare += d * d / expected;
    }
    EXPECT_LT(chiSquare, 37.7);
    const double nd = static_cast<double>(n);
    EXPECT_NEAR(sum / nd, 0, 4 / std::sqrt(nd));
    EXPECT_NEAR(squares / nd, 1, 4 * std::sqrt(2 / nd));
    EXPECT_NEAR(fourth / nd, 3, 4 * std::sqrt(96 / nd));  // Var(z^4) = 105 - 9

    // Uniforms lie strictly inside their ranges, and a seed gives the same
    // stream every time.
    PortableRandom a(42);
    PortableRandom b(42);
    for (int i = 0; i < 1000; ++i) {
        const double u = a.UniformSigned();
        EXPECT_GT(u, -1.0);
        EXPECT_LT(u, 1.0);
        EXPECT_EQ(u, b.UniformSigned());
        const double o = a.UniformOpen();
        EXPECT_GT(o, 0.0);
        EXPECT_LT(o, 1.0);
        EXPECT_EQ(o, b.UniformOpen());
        EXPECT_EQ(a.Normal(), b.Normal());
    }
}

// xoshiro256** from the state that splitmix64 gives for seed 0: the first
// outputs as the authors' reference C code computes them, by hand from
// the published algorithm (rotl(s1 * 5, 7) * 9 on the seeded state).
TEST(PortableRandom, FirstOutputFollowsTheXoshiroRecurrence) {
    std::uint64_t x = 0;
    std::uint64_t s[4];
    for (std::uint64_t& w : s) {
        std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        w = z ^ (z >> 31);
    }
    // splitmix64's first output for seed 0 (Vigna's reference value).
    EXPECT_EQ(s[0], 0xe220a8397b1dcdafULL);
    const std::uint64_t m = s[1] * 5;
    const std::uint64_t expected = ((m << 7) | (m >> 57)) * 9;
    PortableRandom random(0);
    EXPECT_EQ(random.Next(), expected);
}

}  // namespace

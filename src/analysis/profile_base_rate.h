#pragma once

// How common a profile is among healthy people: the percentage of the
// healthy population that would show at least j abnormal results on the
// battery, j = 1 to m, estimated by Monte Carlo simulation from a
// multivariate normal distribution with the tests' correlation matrix
// (the approach of Crawford, Garthwaite and Gault 2007, and of Brooks and
// Iverson for batteries of neuropsychological tests).
//
// Threshold of a simulated test. The case is abnormal on a test when its
// t statistic lies beyond the one-tailed alpha quantile of Student's t
// with that test's df on the side of impairment. For a healthy person the
// same statistic has exactly that t distribution, so each test flags a
// healthy person with probability alpha. The simulation draws the tests'
// standard normal scores Z (correlated as the matrix says) and maps each
// onto its test's t scale by the quantile transform T = F_t^-1(Phi(Z));
// since the transform is increasing, T < t_alpha,df exactly when
// Z < z_alpha. The threshold in the simulated normal units is therefore
// the normal quantile z_alpha for every test, whatever its df, and each
// test's rate of abnormal results is alpha, as it is for the case. (Using
// the t quantile directly on Z would flag fewer than alpha of healthy
// people on each test, 4.6% instead of 5% at 20 df, and understate the
// base rate.)

#include <cstdint>
#include <vector>

#include "case_profile.h"

// The simulation's defaults: a million draws and a fixed seed, so that a
// profile's base rates reproduce to the last digit.
inline constexpr long kDefaultBaseRateDraws = 1000000;
inline constexpr std::uint64_t kDefaultBaseRateSeed = 20070101;

// The tests' correlation matrix: m x m, symmetric, 1 on the diagonal,
// row-major in Values.
struct TestCorrelations {
    int Size = 0;
    std::vector<double> Values;

    double operator()(int i, int j) const {
        return Values[static_cast<std::size_t>(i) * static_cast<std::size_t>(Size) +
                      static_cast<std::size_t>(j)];
    }
};

struct BaseRates {
    long Draws = 0;
    std::uint64_t Seed = 0;
    double Alpha = 0;
    double NormalThreshold = 0;  // z_alpha, the threshold of every simulated test
    // Entry j - 1 for j = 1 to m: the percentage of simulated healthy
    // people with at least j abnormal results, and its Monte Carlo
    // standard error 100 sqrt(p (1 - p) / draws).
    std::vector<double> AtLeastPercent;
    std::vector<double> StandardErrorPercent;
};

// The lower-triangular Cholesky factor L (row-major, m x m) with L L' = R.
// Raises EAnalysisError when R is not a correlation matrix (not square of
// size m, not symmetric, a diagonal other than 1, an entry outside
// [-1, 1]) or not positive definite.
std::vector<double> CholeskyFactor(const TestCorrelations& correlations);

// The base rates for m tests with the given directions of impairment and
// one-tailed alpha, from draws simulated people (at least 1) and the seed.
// Raises EAnalysisError as CholeskyFactor does, and when the matrix's size
// is not the number of directions.
BaseRates SimulateBaseRates(const TestCorrelations& correlations,
                            const std::vector<ImpairmentDirection>& directions, double alpha,
                            long draws = kDefaultBaseRateDraws,
                            std::uint64_t seed = kDefaultBaseRateSeed);

// The same for the profile's tests, in its row order.
BaseRates SimulateBaseRates(const TestCorrelations& correlations, const CaseProfile& profile,
                            long draws = kDefaultBaseRateDraws,
                            std::uint64_t seed = kDefaultBaseRateSeed);

// z_alpha, the standard normal quantile, by the distribution library's
// quantile search.
double NormalQuantile(double p);

#pragma once

// An independent reference for the analysis, used by the tests only. It
// takes the textbook route through covariances rather than the engine's
// route through correlations and standard scores:
//   b = S_xx^-1 s_xy (Gaussian elimination with partial pivoting),
//   a = ybar - b'xbar, R^2 = b's_xy / s_y^2,
//   s_e^2 = (1 - R^2) s_y^2 (N - 1) / (N - k - 1),
//   SE^2 = s_e^2 (1 + 1/N + d'S_xx^-1 d / (N - 1)), d = x0 - xbar
//     (the prediction variance for a new case, the design's centred
//     cross-product matrix being (N - 1) S_xx),
//   p from Boost.Math's Student t, and each confidence limit from the
//   non-centrality delta solving F_nct(t*; df, delta) = p, found with
//   Boost's non-central t distribution function and the TOMS 748
//   bracketing solver, turned into percentages with Boost's normal
//   distribution function.

#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/non_central_t.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <boost/math/tools/toms748_solve.hpp>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "analysis_types.h"

namespace reference {

using Real = long double;
using Matrix = std::vector<std::vector<Real>>;

// Solves m x = v by Gaussian elimination with partial pivoting.
inline std::vector<Real> Solve(Matrix m, std::vector<Real> v) {
    const std::size_t n = v.size();
    for (std::size_t col = 0; col < n; ++col) {
        std::size_t pivot = col;
        for (std::size_t row = col + 1; row < n; ++row)
            if (std::fabs(m[row][col]) > std::fabs(m[pivot][col])) pivot = row;
        std::swap(m[col], m[pivot]);
        std::swap(v[col], v[pivot]);
        for (std::size_t row = col + 1; row < n; ++row) {
            const Real f = m[row][col] / m[col][col];
            for (std::size_t j = col; j < n; ++j) m[row][j] -= f * m[col][j];
            v[row] -= f * v[col];
        }
    }
    std::vector<Real> x(n);
    for (std::size_t i = n; i-- > 0;) {
        Real s = v[i];
        for (std::size_t j = i + 1; j < n; ++j) s -= m[i][j] * x[j];
        x[i] = s / m[i][i];
    }
    return x;
}

struct Regression {
    std::vector<Real> b;  // raw coefficients, predictor 1 first
    Real a = 0;
    Real rSquared = 0;
    Real se = 0;          // standard error of estimate
    Real residualSD = 0;  // s_y sqrt(1 - R^2)
    Real f = 0;
    Real fProbability = 0;
};

// The predictors' covariance matrix and their covariances with the
// criterion, from the summary statistics.
inline Matrix PredictorCovariances(const SummaryStatistics& s) {
    const int k = s.PredictorCount;
    Matrix sxx(static_cast<std::size_t>(k), std::vector<Real>(static_cast<std::size_t>(k)));
    for (int i = 1; i <= k; ++i)
        for (int j = 1; j <= k; ++j)
            sxx[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] =
                s.Correlations(i + 1, j + 1) * s.SDs(i + 1) * s.SDs(j + 1);
    return sxx;
}

inline Regression ComputeReferenceRegression(const SummaryStatistics& s) {
    const int k = s.PredictorCount;
    const Real n = s.SampleSize;
    std::vector<Real> sxy(static_cast<std::size_t>(k));
    for (int i = 1; i <= k; ++i)
        sxy[static_cast<std::size_t>(i - 1)] = s.Correlations(1, i + 1) * s.SDs(1) * s.SDs(i + 1);
    Regression r;
    r.b = Solve(PredictorCovariances(s), sxy);
    r.a = s.Means(1);
    Real explained = 0;
    for (int i = 1; i <= k; ++i) {
        r.a -= r.b[static_cast<std::size_t>(i - 1)] * s.Means(i + 1);
        explained += r.b[static_cast<std::size_t>(i - 1)] * sxy[static_cast<std::size_t>(i - 1)];
    }
    r.rSquared = explained / (s.SDs(1) * s.SDs(1));
    const Real df2 = n - k - 1;
    r.se = std::sqrt((1 - r.rSquared) * s.SDs(1) * s.SDs(1) * (n - 1) / df2);
    r.residualSD = s.SDs(1) * std::sqrt(1 - r.rSquared);
    r.f = (r.rSquared / k) / ((1 - r.rSquared) / df2);
    const boost::math::fisher_f_distribution<Real> fDist(k, df2);
    r.fProbability = boost::math::cdf(boost::math::complement(fDist, r.f));
    return r;
}

struct CaseReference {
    Real predicted = 0;
    Real se = 0;  // standard error for an additional case
    Real c = 0;   // 1/N + d'S^-1 d/(N - 1), with S the covariance matrix
    Real t = 0;
    Real oneTailedP = 0;
    Real zop = 0;
    Real percentageLower = 0, percentageUpper = 0;
    Real zopLower = 0, zopUpper = 0;
};

// The predicted score, the standard error for an additional case and c.
inline CaseReference PredictionFor(const SummaryStatistics& s, const Regression& r) {
    const int k = s.PredictorCount;
    CaseReference out;
    out.predicted = r.a;
    std::vector<Real> d(static_cast<std::size_t>(k));
    for (int i = 1; i <= k; ++i) {
        out.predicted += r.b[static_cast<std::size_t>(i - 1)] * s.CaseScores(i + 1);
        d[static_cast<std::size_t>(i - 1)] = s.CaseScores(i + 1) - s.Means(i + 1);
    }
    const std::vector<Real> w = Solve(PredictorCovariances(s), d);
    Real q = 0;
    for (std::size_t i = 0; i < d.size(); ++i) q += d[i] * w[i];
    const Real n = s.SampleSize;
    out.c = 1 / n + q / (n - 1);
    out.se = r.se * std::sqrt(1 + out.c);
    return out;
}

// The non-centrality at which the p-quantile of the non-central t with df
// degrees of freedom equals tStar, i.e. F(tStar; df, delta) = p; F falls
// as delta rises, so the bracket doubles outward until the sign changes.
inline double ReferenceNoncentrality(double df, double tStar, double p) {
    auto f = [&](double delta) {
        const boost::math::non_central_t_distribution<double> d(df, delta);
        return boost::math::cdf(d, tStar) - p;
    };
    double lo = -1;
    double hi = 1;
    while (f(hi) > 0) {
        lo = hi;
        hi *= 2;
    }
    while (f(lo) < 0) {
        hi = lo;
        lo *= 2;
    }
    std::uintmax_t iterations = 500;
    const auto root = boost::math::tools::toms748_solve(
        f, lo, hi, boost::math::tools::eps_tolerance<double>(45), iterations);
    return (root.first + root.second) / 2;
}

// The same root to the full precision of long double: Boost's non-central
// t distribution function in long double, bracketed from the normal
// approximation outward and closed in by TOMS 748 to 62 bits. Boost's
// long double non-central t is exact to about 1e-18 for non-centralities
// up to a few thousand; far beyond that it drifts (about 4e-8 at 12,500),
// so the tests keep to that range.
inline Real ExactNoncentrality(Real df, Real tStar, Real p) {
    auto f = [&](Real delta) {
        const boost::math::non_central_t_distribution<Real> d(df, delta);
        return boost::math::cdf(d, tStar) - p;
    };
    const Real spread = std::sqrt(1 + tStar * tStar / (2 * df));
    const Real zP = boost::math::quantile(boost::math::normal_distribution<Real>(), p);
    Real a = tStar * (1 - 1 / (4 * df)) - zP * spread;
    Real fa = f(a);
    Real step = spread;
    Real b = a + (fa > 0 ? step : -step);
    Real fb = f(b);
    while ((fa > 0) == (fb > 0)) {
        step *= 2;
        a = b;
        fa = fb;
        b = a + (fa > 0 ? step : -step);
        fb = f(b);
    }
    const bool aFirst = a < b;
    std::uintmax_t iterations = 500;
    const auto root = boost::math::tools::toms748_solve(
        f, aFirst ? a : b, aFirst ? b : a, aFirst ? fa : fb, aFirst ? fb : fa,
        boost::math::tools::eps_tolerance<Real>(62), iterations);
    if (iterations >= 500) throw std::runtime_error("the reference root did not converge");
    return (root.first + root.second) / 2;
}

// The four confidence limits to full precision, from ExactNoncentrality
// and Boost's normal distribution function in long double.
struct ExactLimits {
    Real percentageLower = 0, percentageUpper = 0;
    Real zopLower = 0, zopUpper = 0;
};

inline ExactLimits ComputeExactLimits(const SummaryStatistics& s, const Regression& r) {
    const CaseReference prediction = PredictionFor(s, r);
    const Real df = s.SampleSize - s.PredictorCount - 1;
    const Real d = s.CaseScores(1) - prediction.predicted;
    const bool twoSided = s.Interval == IntervalKind::TwoSided;
    const Real pUpper = twoSided ? 0.975L : 0.95L;
    const Real pLower = twoSided ? 0.025L : 0.05L;
    const Real rootC = std::sqrt(prediction.c);
    const Real tNeg = (-std::fabs(d) / r.se) / rootC;
    const Real tSigned = (d / r.se) / rootC;
    const boost::math::normal_distribution<Real> normal;
    ExactLimits out;
    out.percentageLower =
        100 * boost::math::cdf(normal, rootC * ExactNoncentrality(df, tNeg, pUpper));
    out.percentageUpper =
        100 * boost::math::cdf(normal, rootC * ExactNoncentrality(df, tNeg, pLower));
    out.zopLower = rootC * ExactNoncentrality(df, tSigned, pUpper);
    out.zopUpper = rootC * ExactNoncentrality(df, tSigned, pLower);
    return out;
}

// Every result of the case inference, for the given interval kind.
inline CaseReference ComputeReferenceCase(const SummaryStatistics& s, const Regression& r) {
    CaseReference out = PredictionFor(s, r);
    const int k = s.PredictorCount;
    const double df = s.SampleSize - k - 1;
    const Real d = s.CaseScores(1) - out.predicted;
    out.t = d / out.se;
    const boost::math::students_t_distribution<Real> t(df);
    out.oneTailedP = boost::math::cdf(boost::math::complement(t, std::fabs(out.t)));
    out.zop = d / r.residualSD;

    const bool twoSided = s.Interval == IntervalKind::TwoSided;
    const double pUpper = twoSided ? 0.975 : 0.95;
    const double pLower = twoSided ? 0.025 : 0.05;
    const double rootC = static_cast<double>(std::sqrt(out.c));
    const double tNeg = static_cast<double>(-std::fabs(d) / r.se) / rootC;
    const double tSigned = static_cast<double>(d / r.se) / rootC;
    const boost::math::normal_distribution<double> normal;
    out.percentageLower =
        100 * boost::math::cdf(normal, rootC * ReferenceNoncentrality(df, tNeg, pUpper));
    out.percentageUpper =
        100 * boost::math::cdf(normal, rootC * ReferenceNoncentrality(df, tNeg, pLower));
    out.zopLower = rootC * ReferenceNoncentrality(df, tSigned, pUpper);
    out.zopUpper = rootC * ReferenceNoncentrality(df, tSigned, pLower);
    return out;
}

}  // namespace reference

#include "profile_base_rate.h"

#include <cmath>
#include <string>

#include "analysis_error.h"
#include "distrib_normal.h"
#include "portable_random.h"

namespace {

// Correlations typed or read with their decimals are symmetric only to
// the decimals given; this is the difference taken as equal.
constexpr double kSymmetryTolerance = 1e-9;

std::string Position(int i, int j) {
    return "row " + std::to_string(i + 1) + ", column " + std::to_string(j + 1);
}

void CheckCorrelationMatrix(const TestCorrelations& r) {
    const int m = r.Size;
    if (m < 1 || r.Values.size() != static_cast<std::size_t>(m) * static_cast<std::size_t>(m))
        throw EAnalysisError("The tests' correlation matrix is not square");
    // By rows of the lower triangle, as such a matrix is usually written.
    for (int i = 0; i < m; ++i) {
        if (r(i, i) != 1.0)
            throw EAnalysisError("The tests' correlation matrix needs 1 on its diagonal (" +
                                 Position(i, i) + ")");
        for (int j = 0; j < i; ++j) {
            const double v = r(i, j);
            if (!std::isfinite(v) || v < -1 || v > 1)
                throw EAnalysisError("A correlation between tests must lie between -1 and 1 (" +
                                     Position(i, j) + ")");
            if (std::fabs(v - r(j, i)) > kSymmetryTolerance)
                throw EAnalysisError("The tests' correlation matrix is not symmetric (" +
                                     Position(i, j) + " and " + Position(j, i) + ")");
        }
    }
}

}  // namespace

double NormalQuantile(double p) {
    const tNormal_distribution normal(0, 1);
    return static_cast<double>(normal.Quantile(p));
}

std::vector<double> CholeskyFactor(const TestCorrelations& correlations) {
    CheckCorrelationMatrix(correlations);
    const int m = correlations.Size;
    const auto at = [m](int i, int j) {
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(m) +
               static_cast<std::size_t>(j);
    };
    std::vector<double> l(static_cast<std::size_t>(m) * static_cast<std::size_t>(m), 0.0);
    for (int j = 0; j < m; ++j) {
        // The lower triangle only: the upper may differ within the
        // symmetry tolerance.
        double diagonal = correlations(j, j);
        for (int k = 0; k < j; ++k) diagonal -= l[at(j, k)] * l[at(j, k)];
        // A pivot this small leaves the simulated scores of some test
        // dependent on the others up to rounding: the matrix is singular.
        if (!(diagonal > 1e-10))
            throw EAnalysisError(
                "The base rate cannot be estimated as the tests' correlation matrix is not "
                "positive definite: check the correlations between the tests");
        l[at(j, j)] = std::sqrt(diagonal);
        for (int i = j + 1; i < m; ++i) {
            double sum = correlations(i, j);
            for (int k = 0; k < j; ++k) sum -= l[at(i, k)] * l[at(j, k)];
            l[at(i, j)] = sum / l[at(j, j)];
        }
    }
    return l;
}

BaseRates SimulateBaseRates(const TestCorrelations& correlations,
                            const std::vector<ImpairmentDirection>& directions, double alpha,
                            long draws, std::uint64_t seed) {
    const int m = correlations.Size;
    if (static_cast<std::size_t>(m) != directions.size())
        throw EAnalysisError("The tests' correlation matrix has " + std::to_string(m) +
                             " rows, but the profile has " + std::to_string(directions.size()) +
                             " tests");
    if (!(alpha > 0 && alpha < 0.5))
        throw EAnalysisError(
            "The criterion for an abnormal result needs a one-tailed p between "
            "0 and 0.5");
    if (draws < 1) throw EAnalysisError("The simulation needs at least one draw");
    const std::vector<double> l = CholeskyFactor(correlations);

    BaseRates rates;
    rates.Draws = draws;
    rates.Seed = seed;
    rates.Alpha = alpha;
    rates.NormalThreshold = NormalQuantile(alpha);

    // A test impaired above its prediction is abnormal when its score lies
    // above -z_alpha: its score is negated, so that one comparison serves.
    std::vector<double> sign(static_cast<std::size_t>(m));
    for (int i = 0; i < m; ++i)
        sign[static_cast<std::size_t>(i)] =
            directions[static_cast<std::size_t>(i)] == ImpairmentDirection::AbovePrediction ? -1.0
                                                                                            : 1.0;

    PortableRandom random(seed);
    const std::size_t size = static_cast<std::size_t>(m);
    std::vector<double> z(size);
    std::vector<long> counts(size + 1, 0);  // draws with c abnormal results
    const double threshold = rates.NormalThreshold;
    for (long d = 0; d < draws; ++d) {
        for (double& v : z) v = random.Normal();
        // x_i = sum over k <= i of L_ik z_k, correlated as R, in four
        // partial sums (k mod 4) added as (s0 + s1) + (s2 + s3): a fixed
        // order, so the same on every platform, and four independent
        // chains of additions instead of one.
        std::size_t abnormal = 0;
        const double* row = l.data();
        for (std::size_t i = 0; i < size; ++i, row += size) {
            double s0 = 0;
            double s1 = 0;
            double s2 = 0;
            double s3 = 0;
            std::size_t k = 0;
            for (; k + 4 <= i + 1; k += 4) {
                s0 += row[k] * z[k];
                s1 += row[k + 1] * z[k + 1];
                s2 += row[k + 2] * z[k + 2];
                s3 += row[k + 3] * z[k + 3];
            }
            if (k < i + 1) s0 += row[k] * z[k];
            if (k + 1 < i + 1) s1 += row[k + 1] * z[k + 1];
            if (k + 2 < i + 1) s2 += row[k + 2] * z[k + 2];
            const double x = (s0 + s1) + (s2 + s3);
            abnormal += sign[i] * x < threshold;
        }
        ++counts[abnormal];
    }

    rates.AtLeastPercent.assign(static_cast<std::size_t>(m), 0.0);
    rates.StandardErrorPercent.assign(static_cast<std::size_t>(m), 0.0);
    long atLeast = 0;
    for (int j = m; j >= 1; --j) {
        atLeast += counts[static_cast<std::size_t>(j)];
        const double p = static_cast<double>(atLeast) / static_cast<double>(draws);
        rates.AtLeastPercent[static_cast<std::size_t>(j) - 1] = 100 * p;
        rates.StandardErrorPercent[static_cast<std::size_t>(j) - 1] =
            100 * std::sqrt(p * (1 - p) / static_cast<double>(draws));
    }
    return rates;
}

BaseRates SimulateBaseRates(const TestCorrelations& correlations, const CaseProfile& profile,
                            long draws, std::uint64_t seed) {
    std::vector<ImpairmentDirection> directions;
    for (const ProfileRow& row : profile.Rows) directions.push_back(row.Direction);
    return SimulateBaseRates(correlations, directions, static_cast<double>(profile.Alpha), draws,
                             seed);
}

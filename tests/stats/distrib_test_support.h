#pragma once

// Comparison of a distribution of the library with its Boost.Math
// counterpart at the points where Boost puts given probabilities: the
// distribution function (absolute error), the density (absolute plus
// relative error) and the quantile (checked in probability: Boost's
// distribution function at our quantile must give back p).

#include <gtest/gtest.h>

#include <boost/math/distributions/complement.hpp>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace distrib_test {

using LD = long double;

// EXPECT_NEAR in long double: GoogleTest's own converts to double, which
// would lose the extended precision the library works in.
inline ::testing::AssertionResult Near_format(const char* actual_text, const char* expected_text,
                                              const char* tolerance_text, LD actual, LD expected,
                                              LD tolerance) {
    const LD difference = std::fabs(actual - expected);
    if (difference <= tolerance) return ::testing::AssertionSuccess();
    char buffer[400];
    std::snprintf(buffer, sizeof buffer,
                  "%s = %.21Lg and %s = %.21Lg differ by %.6Lg, more than %s = %.6Lg", actual_text,
                  actual, expected_text, expected, difference, tolerance_text, tolerance);
    return ::testing::AssertionFailure() << buffer;
}

#define EXPECT_LD_NEAR(actual, expected, tolerance) \
    EXPECT_PRED_FORMAT3(::distrib_test::Near_format, actual, expected, tolerance)

struct tTolerance {
    LD Cdf_abs;  // |F - F_ref|
    LD Pdf_abs;  // |f - f_ref| <= Pdf_abs + Pdf_rel * f_ref
    LD Pdf_rel;
    LD Quantile_abs;  // |F_ref(Quantile(p)) - p|
};

inline const std::vector<LD>& Standard_probabilities() {
    static const std::vector<LD> probabilities = {1e-6L,  1e-4L, 0.001L, 0.01L,   0.025L,
                                                  0.1L,   0.3L,  0.5L,   0.7L,    0.9L,
                                                  0.975L, 0.99L, 0.999L, 0.9999L, 1 - 1e-6L};
    return probabilities;
}

// The quantile search stops once a step is below 5e-12, an absolute
// resolution in x: a quantile within twice that of the reference is as good
// as the search can give, whatever the probability error there (it matters
// only for quantiles within about 1e-11 of 0 or 1, where the density is
// huge).
inline constexpr LD Quantile_resolution = 1e-11L;

// The supports end at +-2147483647, the library's unbounded value; beyond
// it F is 0 or 1 by definition, so reference points out there are skipped.
inline constexpr LD Support_end = 2147483647.0L;

template <class Distribution, class Reference>
void Expect_matches_reference(const Distribution& d, const Reference& reference,
                              const tTolerance& tolerance, const std::string& label,
                              const std::vector<LD>& probabilities = Standard_probabilities()) {
    for (const LD p : probabilities) {
        const LD x = quantile(reference, p);
        if (std::fabs(x) >= Support_end) continue;
        const LD cdf_reference = cdf(reference, x);
        const LD pdf_reference = pdf(reference, x);
        EXPECT_LE(std::fabs(d.Distribution_function(x) - cdf_reference), tolerance.Cdf_abs)
            << label << " F at x=" << x << " (p=" << p << ")";
        EXPECT_LE(std::fabs(d.Density(x) - pdf_reference),
                  tolerance.Pdf_abs + tolerance.Pdf_rel * pdf_reference)
            << label << " f at x=" << x << " (p=" << p << ") reference " << pdf_reference;
        const LD q = d.Quantile(p);
        const LD q_error = std::fabs(cdf(reference, q) - p);
        if (std::fabs(q - x) > Quantile_resolution) {
            EXPECT_LE(q_error, tolerance.Quantile_abs)
                << label << " Quantile(" << p << ") = " << q << ", reference " << x;
        }
    }
}

}  // namespace distrib_test

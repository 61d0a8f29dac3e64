// The standard normal distribution function through the complementary
// error function, and its inverse by P. J. Acklam's rational
// approximation (relative error below 1.2e-9) refined by Halley steps on
// Phi, which make it as precise as Phi itself.

#include "normal_cdf.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr Extended kInverseRootTwo = 0.70710678118654752440084436210484903928L;
constexpr Extended kRootTwoPi = 2.50662827463100050241576528481104525301L;

// Acklam's rational approximation of the inverse of Phi.
Extended RoughNormalQuantile(Extended q) {
    static constexpr Extended a[] = {-3.969683028665376e+01L, 2.209460984245205e+02L,
                                     -2.759285104469687e+02L, 1.383577518672690e+02L,
                                     -3.066479806614716e+01L, 2.506628277459239e+00L};
    static constexpr Extended b[] = {-5.447609879822406e+01L, 1.615858368580409e+02L,
                                     -1.556989798598866e+02L, 6.680131188771972e+01L,
                                     -1.328068155288572e+01L};
    static constexpr Extended c[] = {-7.784894002430293e-03L, -3.223964580411365e-01L,
                                     -2.400758277161838e+00L, -2.549732539343734e+00L,
                                     4.374664141464968e+00L,  2.938163982698783e+00L};
    static constexpr Extended d[] = {7.784695709041462e-03L, 3.224671290700398e-01L,
                                     2.445134137142996e+00L, 3.754408661907416e+00L};
    constexpr Extended kLowerBreak = 0.02425L;
    const auto tail = [&](Extended r) {
        const Extended s = std::sqrt(-2 * std::log(r));
        return (((((c[0] * s + c[1]) * s + c[2]) * s + c[3]) * s + c[4]) * s + c[5]) /
               ((((d[0] * s + d[1]) * s + d[2]) * s + d[3]) * s + 1);
    };
    if (q < kLowerBreak) return tail(q);
    if (q > 1 - kLowerBreak) return -tail(1 - q);
    const Extended s = q - 0.5L;
    const Extended r = s * s;
    return (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * s /
           (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1);
}

}  // namespace

Extended NormalCdf(Extended x) {
    return std::erfc(-x * kInverseRootTwo) / 2;
}

Extended NormalQuantile(Extended q) {
    if (!(q > 0)) return -std::numeric_limits<Extended>::infinity();
    if (!(q < 1)) return std::numeric_limits<Extended>::infinity();
    Extended x = RoughNormalQuantile(q);
    // Halley steps on Phi(x) - q: one makes the approximation as precise as
    // Phi itself; far beyond the approximation's range (q below 1e-300)
    // it takes a few. The residual is formed from the tail on the side of
    // x, so that a small q or 1 - q keeps its precision.
    for (int step = 0; step < 8; ++step) {
        const Extended density = std::exp(-x * x / 2) / kRootTwoPi;
        if (!(density > 0)) break;
        const Extended residual = x < 0 ? NormalCdf(x) - q : (1 - q) - NormalCdf(-x);
        const Extended newton = residual / density;
        const Extended change = newton / (1 + x * newton / 2);
        x -= change;
        // The error after a Halley step is about the cube of the step's own
        // relative size: a step below 1e-7 leaves less than 1e-20.
        if (!(std::fabs(change) > 1e-7L * (1 + std::fabs(x)))) break;
    }
    return x;
}

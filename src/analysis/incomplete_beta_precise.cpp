// Regularized incomplete beta function by its continued fraction
// (Abramowitz and Stegun 26.5.8), evaluated with the modified Lentz method
// (W. H. Press et al., Numerical Recipes, 3rd ed., 6.4) until a step
// changes the value by less than the format's epsilon. On the side
// x > (a + 1)/(a + b + 2), where the fraction converges slowly, the
// symmetry I_x(a, b) = 1 - I_{1-x}(b, a) is used.

#include "incomplete_beta_precise.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "distrib_numeric.h"

namespace {

constexpr Extended kEpsilon = std::numeric_limits<Extended>::epsilon();
constexpr Extended kTiny = std::numeric_limits<Extended>::min() / kEpsilon;

// The continued fraction of I_x(a, b) B(a, b) a / (x^a (1 - x)^b).
Extended BetaFraction(Extended x, Extended a, Extended b) {
    const Extended qab = a + b;
    const Extended qap = a + 1;
    const Extended qam = a - 1;
    Extended c = 1;
    Extended d = 1 - qab * x / qap;
    if (std::fabs(d) < kTiny) d = kTiny;
    d = 1 / d;
    Extended h = d;
    // Each step of the loop is an even and an odd term; the fraction needs
    // about sqrt(max(a, b)) of them on the side where it is used.
    for (int m = 1; m <= 100000; ++m) {
        const Extended m2 = 2 * static_cast<Extended>(m);
        Extended aa = m * (b - m) * x / ((qam + m2) * (a + m2));
        d = 1 + aa * d;
        if (std::fabs(d) < kTiny) d = kTiny;
        c = 1 + aa / c;
        if (std::fabs(c) < kTiny) c = kTiny;
        d = 1 / d;
        h *= d * c;
        aa = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2));
        d = 1 + aa * d;
        if (std::fabs(d) < kTiny) d = kTiny;
        c = 1 + aa / c;
        if (std::fabs(c) < kTiny) c = kTiny;
        d = 1 / d;
        const Extended step = d * c;
        h *= step;
        if (std::fabs(step - 1) <= kEpsilon) break;
    }
    return h;
}

// x^a (1 - x)^b / (a B(a, b)) I-fraction, the side where the fraction is
// quick.
Extended DirectSide(Extended x, Extended oneMinusX, Extended a, Extended b) {
    const Extended logFront = a * std::log(x) + b * std::log(oneMinusX) - LogBetaPrecise(a, b);
    return std::exp(logFront) * BetaFraction(x, a, b) / a;
}

}  // namespace

Extended LogBetaPrecise(Extended a, Extended b) {
    // ln Gamma(small) - (ln Gamma(large + small) - ln Gamma(large)): the
    // difference is formed without cancellation however large "large" is.
    const Extended small = std::min(a, b);
    const Extended large = std::max(a, b);
    // ln Gamma(1/2) = ln sqrt(pi), the t distribution's case, to the last
    // bit (Log_gamma_precise keeps about 2e-17 absolute below 32).
    constexpr Extended kLogRootPi = 0.572364942924700087071713675676529355824L;
    const Extended logGammaSmall = small == 0.5L ? kLogRootPi : Log_gamma_precise(small);
    return logGammaSmall - Log_gamma_difference(large, small);
}

Extended IncompleteBetaPrecise(Extended x, Extended oneMinusX, Extended a, Extended b) {
    if (!(x > 0)) return 0;
    if (!(oneMinusX > 0)) return 1;
    if (x < (a + 1) / (a + b + 2)) return DirectSide(x, oneMinusX, a, b);
    return 1 - DirectSide(oneMinusX, x, b, a);
}

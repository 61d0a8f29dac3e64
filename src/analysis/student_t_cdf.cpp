#include "student_t_cdf.h"

#include <cmath>

#include "distrib_numeric.h"

double StudentTCdf(int n, double x) {
    const double theta = std::atan(x / std::sqrt(static_cast<double>(n)));
    const double s = std::sin(theta);
    const double c = std::cos(theta);
    double v = 0;
    if (n > 1) {
        // Odd n: sin(theta) (cos + 2/3 cos^3 + ...); even n: sin(theta) (1 +
        // 1/2 cos^2 + ...), each term from the last by (i - 1)/i cos^2.
        int i = (n % 2 == 1) ? 3 : 2;
        double term = (n % 2 == 1) ? c : 1.0;
        v = term;
        while (n > i) {
            term = term * c * c * (i - 1) / i;
            v = v + term;
            i = i + 2;
        }
        v = s * v;
    }
    if (n % 2 == 1) v = (v + theta) * 0.636619772;
    return (1 + v) * 0.5;
}

Extended StudentTUpperTail(int n, Extended x) {
    const Extended a = static_cast<Extended>(n) / 2;
    const Extended w = a / (a + x * x / 2);
    // The log-gamma values at full precision, so that the tail's relative
    // precision is that of the continued fraction.
    return Incomplete_beta(w, a, 0.5L, std::lgamma(a + 0.5L), std::lgamma(a), std::lgamma(0.5L)) /
           2;
}

Extended OneTailedProbability(int n, Extended t) {
    const Extended magnitude = std::fabs(t);
    // Bounds on the closed form's absolute error, measured against Boost.Math
    // for n up to 10^6: for odd n the nine-digit 2/pi leaves up to 2.9e-10,
    // for even n the rounding of its n/2 terms up to 1e-16 + 5e-18 n. Where
    // that is more than 1e-8 of the tail, the tail computed directly is
    // taken. The choice is made on the direct value, which agrees with the
    // closed form to that 1e-8 wherever the choice is close; this also
    // spares the closed form's far tail, whose terms sink into subnormal
    // numbers and take long for many degrees of freedom.
    const Extended errorBound = n % 2 == 1 ? 2.9e-10L : 1e-16L + 6e-18L * n;
    const Extended direct = StudentTUpperTail(n, magnitude);
    if (direct < 1e8L * errorBound) return direct;
    return 1 - static_cast<Extended>(StudentTCdf(n, static_cast<double>(magnitude)));
}

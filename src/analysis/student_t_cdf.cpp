#include "student_t_cdf.h"

#include <cmath>

#include "incomplete_beta_precise.h"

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
    // w = n / (n + x^2) and 1 - w = x^2 / (n + x^2), each as its own
    // quotient, so that neither loses digits to the other.
    const auto nr = static_cast<Extended>(n);
    const Extended x2 = x * x;
    const Extended w = nr / (nr + x2);
    const Extended complement = x2 / (nr + x2);
    return IncompleteBetaPrecise(w, complement, nr / 2, 0.5L) / 2;
}

Extended OneTailedProbability(int n, Extended t) {
    // The closed form is exact for even n but for its double-precision
    // rounding, an absolute 1e-16 that grows with n: in a tail of 1e-6 it
    // leaves only ten right digits. For odd n it carries the nine-digit
    // 2/pi besides. The tail computed directly keeps its relative
    // precision for every n and every t.
    return StudentTUpperTail(n, std::fabs(t));
}

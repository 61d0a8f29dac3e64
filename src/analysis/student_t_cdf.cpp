#include "student_t_cdf.h"

#include <cmath>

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

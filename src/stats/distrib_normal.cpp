// Normal distribution. The distribution function goes through the
// incomplete gamma function: for z >= 0, Phi(z) = (1 + P(1/2, z^2/2)) / 2.
// Random values by the ratio-of-uniforms method with quadratic squeezes
// (Kinderman and Monahan, with Leva's bounds).

#include "distrib_normal.h"

#include <cmath>
#include <numbers>

#include "distrib_arithmetic.h"

tNormal_distribution::tNormal_distribution(Extended mean, Extended variance) {
    Parameter_count = 2;
    Parameter(1) = tParameter{mean, false, -Unbounded_value, Unbounded_value};
    Parameter(2) = tParameter{variance, false, 0, Unbounded_value};
    Set_parameters(mean, variance, 0);
}

bool tNormal_distribution::Set_parameters(Extended p1, Extended p2, Extended p3) {
    const bool result = tContinuous_distribution::Set_parameters(p1, p2, p3);
    Mu = p1;
    Sigma_squared = p2;
    Sigma = std::sqrt(p2);
    Log_norm = -(std::log(p2) + std::log(2 * std::numbers::pi_v<Extended>)) / 2;
    Ratio_bound = std::sqrt(2 / std::numbers::e_v<Extended>);
    return result;
}

Extended tNormal_distribution::Density(Extended x) const {
    if (!In_support(x)) return 0;
    const Extended u = x - Mu;
    return std::exp(Log_norm - u * u / (2 * Sigma_squared));
}

Extended tNormal_distribution::Distribution_function(Extended x) const {
    if (x < Support_lower) return 0;
    if (x > Support_upper) return 1;
    const Extended z = (x - Mu) / Sigma;
    const Extended p = Incomplete_gamma(z * z / 2, 0.5L);
    return z >= 0 ? 0.5L + 0.5L * p : 0.5L - 0.5L * p;
}

Extended tNormal_distribution::Mean() const {
    return Mu;
}

Extended tNormal_distribution::Variance() const {
    return Sigma_squared;
}

Extended tNormal_distribution::Random_value() const {
    Extended x;
    for (;;) {
        const Extended u = Random_uniform();
        const Extended v = (2 * Random_uniform() - 1) * Ratio_bound;
        x = v / u;
        const Extended q = x * x;
        if (q <= 6 - 8 * u + 2 * u * u) break;  // inner squeeze: accept
        if (q >= 2 / u - 2 * u) continue;       // outer squeeze: reject
        if (q <= -4 * std::log(u)) break;       // exact test
    }
    return Sigma * x + Mu;
}

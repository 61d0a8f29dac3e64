// Gamma distribution. The distribution function is the regularized
// incomplete gamma P(alpha, lambda x) up to shape 500 and the
// Wilson-Hilferty normal approximation to the cube root above it.
// Random values: exponential inversion for alpha = 1, a ratio-of-uniforms
// method about the mode for alpha > 1 (Cheng and Feast's GKM family), and
// Ahrens and Dieter's GS for alpha < 1.

#include "distrib_gamma.h"

#include <cmath>
#include <numbers>

#include "distrib_arithmetic.h"

namespace {
// A shape of exactly 500 still takes the incomplete gamma branch.
constexpr Extended Wilson_hilferty_threshold = 500;
}

tGamma_distribution::tGamma_distribution() {
    Parameter_count = 2;
    Parameter(1) = tParameter{0, false, 0, Unbounded_value};
    Parameter(2) = tParameter{0, false, 0, Unbounded_value};
}

// The call resolves to this class's own Set_parameters even while a derived object is being built.
tGamma_distribution::tGamma_distribution(Extended shape, Extended rate) : tGamma_distribution() {
    Set_parameters(shape, rate, 0);
}

bool tGamma_distribution::Set_parameters(Extended p1, Extended p2, Extended p3) {
    static constexpr const char* Routine = "tGamma_distribution.Set_parameters";
    const bool result = tContinuous_distribution::Set_parameters(p1, p2, p3);
    const Extended alpha = p1;
    // Formed before any field is assigned, so a throw here leaves the cached values as they were.
    // It is the log of rate^shape / Gamma(shape): shape 2 and rate 3 give ln 9.
    const Extended new_log_norm = alpha * Checked_ln(p2, Routine) - Log_gamma(alpha);
    Shape = alpha;
    Rate = p2;
    Log_norm = new_log_norm;
    Support_lower = 0;
    Support_upper = Unbounded_value;
    if (alpha > 1) {
        // Generator_1 and Generator_2 bound v in Random_value, the extremes lying at offsets 1 - s
        // and 1 + s from the mode m. Shape 5 gives s = 3, m = 4 and bounds of about -1.36 and
        // 2.17. alpha - s stays positive because alpha^2 > 2 alpha - 1.
        const Extended s = std::sqrt(2 * alpha - 1);
        const Extended m = alpha - 1;
        Generator_1 =
            (1 - s) * std::sqrt(Checked_exp(
                          m * (Checked_ln(alpha - s, Routine) - std::log(m)) + s - 1, Routine));
        Generator_2 = (1 + s) * std::sqrt(Checked_exp(
                                    m * (std::log(alpha + s) - std::log(m)) - s - 1, Routine));
    } else if (alpha < 1) {
        Generator_1 = (std::numbers::e_v<Extended> + alpha) / std::numbers::e_v<Extended>;
        Generator_2 = 1 / alpha;
    }
    return result;
}

bool tGamma_distribution::In_support(Extended x) const {
    // Below shape 1 the density grows without bound towards 0, so 0 itself is excluded.
    if (Shape < 1) return 0 < x && x <= Unbounded_value;
    return 0 <= x && x <= Unbounded_value;
}

Extended tGamma_distribution::Density(Extended x) const {
    static constexpr const char* Routine = "tGamma_distribution.Density";
    if (In_support(x) && x > 0) {
        // Summing logarithms keeps the separate powers from overflowing before they cancel.
        return Checked_exp((Shape - 1) * std::log(x) + Log_norm - Rate * x, Routine);
    }
    if (Approx_equal(Shape, 1) && x == 0) return Rate;
    return 0;
}

Extended tGamma_distribution::Distribution_function(Extended x) const {
    if (!In_support(x)) return x <= 0 ? 0 : 1;
    if (Shape <= Wilson_hilferty_threshold) return Incomplete_gamma(Rate * x, Shape);
    // Wilson-Hilferty: (X / alpha)^(1/3) is nearly normal with mean
    // 1 - 1/(9 alpha) and variance 1/(9 alpha).
    const Extended w = Real_power(Rate * x / Shape, 1.0L / 3);
    const Extended deviation = w - 1 + 1 / (9 * Shape);
    const Extended z = deviation * std::sqrt(9 * Shape);
    // This is P(|Z| <= |z|), as the first argument equals z^2/2. Halving around 1/2 picks the
    // side: z = 1 gives p near 0.683 and a result near 0.841, z = -1 near 0.159.
    const Extended p = Incomplete_gamma(4.5L * Shape * deviation * deviation, 0.5L);
    return z >= 0 ? (1 + p) / 2 : (1 - p) / 2;
}

Extended tGamma_distribution::Mean() const {
    return Shape / Rate;
}

Extended tGamma_distribution::Variance() const {
    return Shape / (Rate * Rate);
}

// Draws y for rate 1 in every branch; the final division applies the rate.
Extended tGamma_distribution::Random_value() const {
    static constexpr const char* Routine = "tGamma_distribution.Random_value";
    const Extended alpha = Shape;
    Extended y = 0;
    if (alpha == 1) {
        y = -Checked_ln(Random_uniform(), Routine);
    } else if (alpha > 1) {
        for (;;) {
            const Extended u = Random_uniform();
            const Extended v = Generator_1 + (Generator_2 - Generator_1) * Random_uniform();
            const Extended x = v / u;
            const Extended w = x + alpha - 1;
            // An upper bound on 4 ln u (u = 0.5 gives -2.5 against -2.77), so the quick acceptance
            // never admits a point the exact logarithmic test would refuse.
            const Extended q = -2 * u * u + 8 * u - 6;
            bool accept;
            bool reject;
            if (x >= 0) {
                accept = -x * x * (x + w) >= w * w * q;
                reject = -u * x * x <= w * (2 * u * u - 2);
            } else {
                accept = -x * x >= q * w;
                reject = -u * x * x <= (2 * u * u - 2) * (alpha - 1);
            }
            if (accept) {
                y = w;
                break;
            }
            // A candidate w <= 0 never passes the quick acceptance, and leaving here keeps the
            // logarithm's argument below positive.
            if (reject || w <= 0) continue;
            if (x + 2 * std::log(u) <= (alpha - 1) * std::log(1 + x / (alpha - 1))) {
                y = w;
                break;
            }
        }
    } else {
        const Extended b = Generator_1;
        for (;;) {
            // p selects the piece: up to 1 a power gives y <= 1, beyond it the exponential tail
            // gives y > 1. Both meet at y = 1, since b - 1 = alpha/e.
            const Extended p = b * Random_uniform();
            const Extended u2 = Random_uniform();
            if (p <= 1) {
                y = Real_power(p, Generator_2);
                if (std::log(u2) <= -y) break;
            } else {
                y = -Checked_ln((b - p) * Generator_2, Routine);
                if (u2 <= Real_power(y, alpha - 1)) break;
            }
        }
    }
    return y / Rate;
}

// Beta distribution. The distribution function is the regularized
// incomplete beta I_x(a, b); random values by Cheng's (1978) rejection
// algorithm BA, used for all shapes.

#include "distrib_beta.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "distrib_arithmetic.h"

tBeta_distribution::tBeta_distribution(Extended a, Extended b) {
    Parameter_count = 2;
    // The limits must be in place before Set_parameters runs, since the inherited check reads
    // them.
    Parameter(1) = tParameter{0, false, 0, Unbounded_value};
    Parameter(2) = tParameter{0, false, 0, Unbounded_value};
    Set_parameters(a, b, 0);
}

bool tBeta_distribution::Set_parameters(Extended p1, Extended p2, Extended p3) {
    static constexpr const char* Routine = "tBeta_distribution.Set_parameters";
    // The inherited call comes first: it raises on a bad shape before any logarithm is taken, and
    // it resets the support to the whole line, so [0, 1] has to be set after it.
    const bool result = tContinuous_distribution::Set_parameters(p1, p2, p3);
    Shape_a = p1;
    Shape_b = p2;
    Shape_sum = p1 + p2;
    // Minus the logarithm of the beta function B(a, b), kept as a logarithm because the gamma
    // functions themselves overflow for large shapes.
    Log_norm = Log_gamma(Shape_sum) - Log_gamma(p1) - Log_gamma(p2);
    Support_lower = 0;
    Support_upper = 1;
    if (p1 > 1 && p2 > 1) {
        // Both shapes above 1 keep the divisor positive; shapes 2 and 3 give sqrt((12 - 5) / (5 -
        // 2)), about 1.53.
        Cheng_scale =
            Checked_sqrt(Checked_divide(2 * p1 * p2 - Shape_sum, Shape_sum - 2, Routine), Routine);
    } else {
        Cheng_scale = std::min(p1, p2);
    }
    Cheng_shift = p1 + Cheng_scale;
    return result;
}

bool tBeta_distribution::In_support(Extended x) const {
    const bool lower_closed = Shape_a >= 1;  // the density is bounded at 0
    const bool upper_closed = Shape_b >= 1;  // and at 1
    const bool above_lower = lower_closed ? 0 <= x : 0 < x;
    const bool below_upper = upper_closed ? x <= 1 : x < 1;
    return above_lower && below_upper;
}

Extended tBeta_distribution::Density(Extended x) const {
    // At an end whose shape is 1 the general formula would multiply 0 by an infinite logarithm and
    // give nan, so the finite limit is returned directly.
    if (Shape_a == 1 && x == 0) return Shape_b;
    if (Shape_b == 1 && x == 1) return Shape_a;
    if (0 < x && x < 1) {
        return Checked_exp((Shape_a - 1) * std::log(x) + Log_norm + (Shape_b - 1) * std::log(1 - x),
                           "tBeta_distribution.Density");
    }
    return 0;
}

Extended tBeta_distribution::Distribution_function(Extended x) const {
    // With a below 1, zero itself is outside the support, hence x <= 0 here.
    if (!In_support(x)) return x <= 0 ? 0 : 1;
    return Incomplete_beta(x, Shape_a, Shape_b);
}

Extended tBeta_distribution::Mean() const {
    return Shape_a / Shape_sum;
}

Extended tBeta_distribution::Variance() const {
    return Mean() * Shape_b / Shape_sum / (Shape_sum + 1);
}

Extended tBeta_distribution::Random_value() const {
    static constexpr const char* Routine = "tBeta_distribution.Random_value";
    const Extended ln4 = 2 * std::numbers::ln2_v<Extended>;
    for (;;) {
        const Extended u1 = Random_uniform();
        // v is the logit of u1 divided by the scale; the candidate is w / (b + w) with w = a e^v.
        const Extended v = Checked_ln(u1 / (1 - u1), Routine) / Cheng_scale;
        const Extended w = Shape_a * Checked_exp(v, Routine);
        const Extended z = Shape_sum * std::log(Shape_sum / (Shape_b + w)) + Cheng_shift * v - ln4;
        const Extended u2 = Random_uniform();
        // A rejected candidate starts over with two fresh uniform numbers.
        if (z < std::log(u1 * u1 * u2)) continue;
        return w / (Shape_b + w);
    }
}

// Student's t distribution. With w = Df / (Df + x^2), P(T <= x) is
// 1 - I_w(Df/2, 1/2)/2 for x >= 0 and I_w(Df/2, 1/2)/2 for x < 0; above
// 1000 degrees of freedom the standard normal limit is used.
// Random values: the polar (unit-disc) method for Df = 1 and Df = 3, the
// ratio-of-uniforms method for other Df > 1, and a standard normal over the
// root of a chi-square / Df (through the owned gamma) for Df < 1.

#include "distrib_t.h"

#include <cmath>
#include <numbers>

#include "distrib_arithmetic.h"

namespace {
constexpr Extended Normal_limit_df = 1000;
}

tT_distribution::tT_distribution(Extended df) {
    Parameter_count = 1;
    Parameter(1) = tParameter{0, false, 0, Unbounded_value};
    Normal_part = std::make_unique<tNormal_distribution>(0, 1);
    Gamma_part = std::make_unique<tGamma_distribution>(df / 2, 1);
    Set_parameters(df, 0, 0);
}

tT_distribution::~tT_distribution() = default;

bool tT_distribution::Set_parameters(Extended p1, Extended p2, Extended p3) {
    static constexpr const char* Routine = "tT_distribution.Set_parameters";
    const bool result = tContinuous_distribution::Set_parameters(p1, p2, p3);
    Df = p1;
    Log_norm = Log_gamma((Df + 1) / 2) - Log_gamma(Df / 2) -
               std::log(Df * std::numbers::pi_v<Extended>) / 2;
    if (Df >= 1) {
        // The largest value of |t| (1 + t^2/Df)^(-(Df+1)/4):
        // (Df-1)^((Df-1)/4) sqrt(2 Df) / (Df+1)^((Df+1)/4). Formed from
        // logarithms because the two powers each overflow beyond about
        // 5000 degrees of freedom while their ratio does not.
        const Extended log_first = Df > 1 ? (Df - 1) / 4 * std::log(Df - 1) : 0;
        Ratio_bound = Checked_exp(
            log_first + std::log(2 * Df) / 2 - (Df + 1) / 4 * std::log(Df + 1), Routine);
    } else {
        Ratio_bound = std::sqrt(Df / 2);
        Gamma_part->Set_parameters(Df / 2, 1, 0);
    }
    return result;
}

Extended tT_distribution::Density(Extended x) const {
    if (x < Support_lower || x > Support_upper) return 0;
    return Checked_exp(Log_norm + ((Df + 1) / 2) * std::log(Df / (Df + x * x)),
                       "tT_distribution.Density");
}

Extended tT_distribution::Distribution_function(Extended x) const {
    if (x < Support_lower) return 0;
    if (x >= Support_upper) return 1;
    if (Df > Normal_limit_df) {
        const Extended p = Incomplete_gamma(x * x / 2, 0.5L);
        return x > 0 ? (1 + p) / 2 : (1 - p) / 2;
    }
    const Extended w = Df / (Df + x * x);
    const Extended i = Incomplete_beta(w, Df / 2, 0.5L);
    return x >= 0 ? 1 - i / 2 : i / 2;
}

bool tT_distribution::Has_mean() const {
    return tContinuous_distribution::Has_mean() && Df > 1;
}

bool tT_distribution::Has_variance() const {
    return tContinuous_distribution::Has_variance() && Df > 2;
}

Extended tT_distribution::Mean() const {
    Check_failure(!Has_mean(), Check_id_no_mean);
    return 0;
}

Extended tT_distribution::Variance() const {
    Check_failure(!Has_variance(), Check_id_no_variance);
    return Df / (Df - 2);
}

Extended tT_distribution::Random_value() const {
    static constexpr const char* Routine = "tT_distribution.Random_value";
    if (Df == 1 || Df == 3) {
        Extended u;
        Extended v;
        do {
            u = 2 * Random_uniform() - 1;
            v = 2 * Random_uniform() - 1;
        } while (u * u + v * v > 1);
        if (Df == 1) return Checked_divide(v, u, Routine);
        return Checked_divide(std::sqrt(3.0L) * v, u + 1, Routine);
    }
    if (Df > 1) {
        Extended t;
        Extended u1;
        do {
            u1 = Random_uniform();
            const Extended v = (2 * Random_uniform() - 1) * Ratio_bound;
            t = v / u1;
        } while (t * t > Df * (Real_power(u1, -4 / (Df + 1)) - 1));
        return t;
    }
    const Extended z = Normal_part->Random_value();
    const Extended g = Gamma_part->Random_value();
    return Checked_divide(z * Ratio_bound, Checked_sqrt(g, Routine), Routine);
}

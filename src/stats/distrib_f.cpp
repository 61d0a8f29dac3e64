// F distribution. With u = df1 x / (df1 x + df2), P(F <= x) is the
// regularized incomplete beta I_u(df1/2, df2/2). When a degree of freedom
// exceeds 1000 the limit of that chi-square over its degrees of freedom is
// taken as 1: df1 F is then chi-square with df1 degrees of freedom (df2 >
// 1000), or df2 / F is chi-square with df2 degrees of freedom (df1 > 1000).

#include "distrib_f.h"

#include <cmath>

#include "distrib_arithmetic.h"

namespace {
constexpr Extended Large_df = 1000;
}

tF_distribution::tF_distribution(Extended df1, Extended df2) {
    Parameter_count = 2;
    Parameter(1) = tParameter{0, true, 1, Unbounded_value};
    Parameter(2) = tParameter{0, true, 1, Unbounded_value};
    // Check the degrees of freedom before the parts are built from them, so
    // that a value below 1 is reported against the F's own limit.
    tContinuous_distribution::Set_parameters(df1, df2, 0);
    Beta_part = std::make_unique<tBeta_distribution>(df1 / 2, df2 / 2);
    Chi_square_part = std::make_unique<tChi_square_distribution>(df1);
    Set_parameters(df1, df2, 0);
}

tF_distribution::~tF_distribution() = default;

bool tF_distribution::Set_parameters(Extended p1, Extended p2, Extended p3) {
    // The inherited check rejects a degree of freedom below 1 before any
    // logarithm below can meet it.
    const bool result = tContinuous_distribution::Set_parameters(p1, p2, p3);
    Df1 = p1;
    Df2 = p2;
    Log_norm = (p1 / 2) * (std::log(p1) - std::log(p2)) + Log_gamma((p1 + p2) / 2) -
               Log_gamma(p1 / 2) - Log_gamma(p2 / 2);
    Support_lower = 0;
    Support_upper = Unbounded_value;
    Beta_part->Set_parameters(p1 / 2, p2 / 2, 0);
    if (p2 > Large_df) {
        Chi_square_part->Set_parameters(p1, 0, 0);
    } else if (p1 > Large_df) {
        Chi_square_part->Set_parameters(p2, 0, 0);
    }
    return result;
}

bool tF_distribution::In_support(Extended x) const {
    // With one numerator degree of freedom the density is unbounded at 0.
    if (Df1 == 1) return 0 < x && x <= Unbounded_value;
    return 0 <= x && x <= Unbounded_value;
}

Extended tF_distribution::Density(Extended x) const {
    static constexpr const char* Routine = "tF_distribution.Density";
    if (In_support(x) && x > 0) {
        const Extended denominator = Df1 * x + Df2;
        const Extended u = Df1 * x / denominator;
        return Checked_result(Beta_part->Density(u) * Df1 * Df2 / (denominator * denominator),
                              Routine);
    }
    if (Df1 == 2 && x == 0) return Checked_exp(Log_norm, Routine);
    return 0;
}

Extended tF_distribution::Distribution_function(Extended x) const {
    if (!In_support(x)) return x <= 0 ? 0 : 1;
    if (Df2 > Large_df) return Chi_square_part->Distribution_function(Df1 * x);
    if (Df1 > Large_df) {
        if (x == 0) return 0;
        return 1 - Chi_square_part->Distribution_function(Df2 / x);
    }
    return Beta_part->Distribution_function(Df1 * x / (Df1 * x + Df2));
}

bool tF_distribution::Has_mean() const {
    return Df2 > 2;
}

bool tF_distribution::Has_variance() const {
    return Df2 > 4;
}

Extended tF_distribution::Mean() const {
    Check_failure(!Has_mean(), Check_id_no_mean);
    return Df2 / (Df2 - 2);
}

Extended tF_distribution::Variance() const {
    Check_failure(!Has_variance(), Check_id_no_variance);
    const Extended m = Mean();
    return 2 * m * m * (Df1 + Df2 - 2) / Df1 / (Df2 - 4);
}

Extended tF_distribution::Random_value() const {
    const Extended y = Beta_part->Random_value();
    return Checked_divide(Df2 * y, (1 - y) * Df1, "tF_distribution.Random_value");
}

// The base operations of tDistribution and the generic quantile search of
// tContinuous_distribution.

#include "distrib_framework.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "distrib_arithmetic.h"

bool tDistribution::Set_parameters(Extended p1, Extended p2, Extended p3) {
    // Stored before they are checked, whatever Parameter_count is.
    Parameter(1).Value = p1;
    Parameter(2).Value = p2;
    Parameter(3).Value = p3;
    for (int i = 1; i <= Parameter_count; ++i) {
        const tParameter& parameter = Parameter(i);
        if (!parameter.Integer_valued) {
            Check_bound(Check_id_above_lower(i), parameter.Value, parameter.Lower_limit);
            Check_bound(Check_id_below_upper(i), parameter.Value, parameter.Upper_limit);
        } else {
            // A whole-number parameter may equal its lower limit (the F's
            // degrees of freedom may be 1) but not fall below it; the
            // message is the limit.
            Check_bound(Check_id_not_below_lower(i), parameter.Value, parameter.Lower_limit);
            Check_bound(Check_id_below_upper(i), parameter.Value, parameter.Upper_limit);
            Check_failure(!Is_integer(parameter.Value), Check_id_whole_number(i));
        }
    }
    Support_lower = -Unbounded_value;
    Support_upper = Unbounded_value;
    return true;
}

bool tDistribution::In_support(Extended x) const {
    return Support_lower <= x && x <= Support_upper;
}

Extended tDistribution::Density(Extended /*x*/) const {
    return 0;
}

Extended tDistribution::Point_probability(Extended /*x*/) const {
    return 0;
}

Extended tDistribution::Distribution_function(Extended x) const {
    if (x < Support_lower) return 0;
    if (x >= Support_upper) return 1;
    return Interval_probability(Support_lower, x);
}

Extended tDistribution::Interval_probability(Extended a, Extended b) const {
    a = std::max(a, Support_lower);
    b = std::min(b, Support_upper);
    Extended r;
    if (b >= Unbounded_value) {
        r = 1 - Distribution_function(a) + Point_probability(a);
    } else if (a <= -Unbounded_value) {
        r = Distribution_function(b);
    } else {
        r = Distribution_function(b) - Distribution_function(a) + Point_probability(a);
    }
    return std::clamp(r, Extended{0}, Extended{1});
}

bool tDistribution::Has_mean() const {
    return true;
}

bool tDistribution::Has_variance() const {
    return true;
}

Extended tDistribution::Standard_deviation() const {
    Check_failure(!Has_variance(), Check_id_no_variance);
    return Checked_sqrt(Variance(), "Standard_deviation");
}

Extended tDistribution::Random_value() const {
    return Quantile(Random_uniform());
}

Extended tContinuous_distribution::Quantile(Extended p) const {
    static constexpr const char* Routine = "Quantile";
    Check_bound(Check_id_not_negative, p, 0);
    Check_bound(Check_id_probability_at_most_one, p, 1);
    if (Approx_equal(p, 0)) return Support_lower;
    if (Approx_equal(p, 1)) return Support_upper;

    Extended lo = Support_lower;
    Extended hi = Support_upper;
    const Extended c = Has_mean() ? Mean() : (lo + hi) / 2;
    const Extended s = Has_variance() ? 2 * Standard_deviation() : 8;
    Checked_result(c, Routine);
    Checked_result(s, Routine);
    hi = std::min(hi, c + s);
    lo = std::max(lo, c - s);

    // Widen the bracket eightfold about the centre until it holds p. Once
    // an end has reached the edge of the support the search cannot move it
    // further, so a probability still outside means it can never end.
    bool moved_up = false;
    while (Distribution_function(hi) < p) {
        if (hi >= Support_upper) Raise_math_error(Routine, "the search cannot bracket p");
        moved_up = true;
        lo = hi;
        hi = c + 8 * (hi - c);
        if (hi > Support_upper) hi = Support_upper;
    }
    // Widen downwards whenever the upward pass left the bracket where it
    // was. (Testing hi - lo = 2s instead would skip this whenever the
    // support cut the upper end, and then return lo for a p below F(lo):
    // beta(5, 0.3) gave 0.759 for p = 1e-6 instead of 0.098.)
    if (!moved_up) {
        while (Distribution_function(lo) > p) {
            if (lo <= Support_lower) Raise_math_error(Routine, "the search cannot bracket p");
            hi = lo;
            lo = c + 8 * (lo - c);
            if (lo < Support_lower) lo = Support_lower;
        }
    }

    // Newton steps while they stay well inside the bracket, bisection
    // otherwise, until a step is below 5e-12. Beyond about 1.2e7 that is
    // less than a few units in the last place of x, which rounding alone
    // can keep the steps above: there the search also ends once a step is
    // within four units in the last place. The step limit is far beyond
    // what any bracket needs (bisection halves it each time).
    constexpr Extended Rounding_floor = 4 * std::numeric_limits<Extended>::epsilon();
    constexpr int Step_limit = 10000;
    Extended x = (lo + hi) / 2;
    Extended x_prev;
    int steps = 0;
    do {
        const Extended d = Distribution_function(x) - p;
        const Extended g = Density(x);
        x_prev = x;
        if (d <= 0) lo = x;
        if (d >= 0) hi = x;
        if (std::fabs(2 * d) < (hi - lo) * g) {
            x = x - d / g;
        } else {
            x = (lo + hi) / 2;
        }
        // A nan would never satisfy the stopping test.
        if (std::isnan(x)) Raise_math_error(Routine, "invalid operation");
    } while (!(std::fabs(x - x_prev) < Approx_tolerance) &&
             !(std::fabs(x - x_prev) <= Rounding_floor * std::fabs(x)) && ++steps < Step_limit);
    return x;
}

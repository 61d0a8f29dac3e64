// Numeric helpers of the distribution library.
//
// Log_gamma: the six-term Lanczos approximation with gamma = 5 (Numerical
// Recipes' gammln). Gamma_series / Gamma_fraction: the series and the
// Legendre continued fraction for the regularized incomplete gamma, the
// latter by the three-term recurrence with renormalisation. Beta_fraction:
// the continued fraction of the incomplete beta with one even and one odd
// step per iteration (Numerical Recipes' betacf). Random_uniform:
// L'Ecuyer's (1988) combined multiplicative congruential generator without
// a shuffle table, each component by Schrage's decomposition.

#include "distrib_numeric.h"

#include <cmath>
#include <cstdint>

#include "decimal_text.h"
#include "distrib_arithmetic.h"

std::int32_t Random_seed_1 = 897183450;
std::int32_t Random_seed_2 = 1841323562;

namespace {

// The program registers no message texts under the check identifiers, so
// every registered text is empty.
std::string Registered_text(int /*message_id*/) {
    return std::string();
}

constexpr Extended Int32_max = 2147483647.0L;
constexpr Extended Int32_min = -2147483648.0L;

}  // namespace

bool Approx_equal(Extended a, Extended b) {
    return std::fabs(a - b) < Approx_tolerance;
}

bool Is_integer(Extended x) {
    if (!(std::fabs(x) < Unbounded_value)) return false;
    // nearbyint rounds halves to the even neighbour in the default mode.
    return Approx_equal(x, std::nearbyint(x));
}

std::string Real_to_text(Extended x) {
    if (!std::isfinite(x)) Raise_math_error("Real_to_text", "the value is not a finite number");
    std::string text = FormatFixed(x, 12);
    const auto point = text.find('.');
    if (point != std::string::npos) {
        auto end = text.find_last_not_of('0');
        if (end == point) --end;  // drop a bare separator
        text.erase(end + 1);
    }
    // A value that rounds to zero prints without a sign.
    if (text == "-0") text = "0";
    return text;
}

bool Check_failure(bool failed, int message_id) {
    if (failed) throw EArgumentError(Registered_text(message_id));
    return true;
}

bool Check_bound(int message_id, Extended value, Extended bound) {
    bool failed = false;
    switch (message_id) {
        case Check_id_above_lower(1):
        case Check_id_above_lower(2):
        case Check_id_above_lower(3):
            failed = value <= bound;
            break;
        case Check_id_not_below_lower(1):
        case Check_id_not_below_lower(2):
        case Check_id_not_below_lower(3):
            failed = value < bound;
            break;
        case Check_id_below_upper(1):
        case Check_id_below_upper(2):
        case Check_id_below_upper(3):
            failed = value >= bound;
            break;
        case Check_id_probability_at_most_one:
            failed = value > bound;
            break;
        default:
            break;
    }
    if (failed) throw EArgumentError(Registered_text(message_id) + Real_to_text(bound));
    return true;
}

Extended Integer_power(Extended base, std::int32_t n) {
    // |n| in 64 bits so that n = -2^31 has a magnitude too.
    std::int64_t remaining = n < 0 ? -static_cast<std::int64_t>(n) : n;
    Extended power = base;
    Extended result = 1;
    while (remaining > 0) {
        while (remaining % 2 == 0) {
            remaining /= 2;
            power = power * power;
        }
        --remaining;
        result = result * power;
    }
    if (std::isinf(result) || std::isnan(result)) {
        Raise_math_error("Integer_power", std::isinf(result) ? "overflow" : "invalid operation");
    }
    if (n < 0) result = Checked_divide(1, result, "Integer_power");
    return result;
}

Extended Real_power(Extended base, Extended exponent) {
    if (exponent == 0) return 1;
    if (base == 0 && exponent > 0) return 0;
    if (std::trunc(exponent) == exponent && std::fabs(exponent) <= Unbounded_value) {
        return Integer_power(base, static_cast<std::int32_t>(exponent));
    }
    return Checked_exp(exponent * Checked_ln(base, "Real_power"), "Real_power");
}

std::int32_t Floor_integer(Extended x) {
    const Extended whole = std::trunc(x);
    if (!(whole >= Int32_min && whole <= Int32_max)) {
        Raise_math_error("Floor_integer", "the value does not fit a 32-bit integer");
    }
    auto result = static_cast<std::int32_t>(whole);
    if (x - whole < 0) {
        if (result == INT32_MIN) {
            Raise_math_error("Floor_integer", "the value does not fit a 32-bit integer");
        }
        --result;
    }
    return result;
}

Extended Log_gamma(Extended x) {
    static constexpr Extended Coefficients[6] = {76.18009172947146L,    -86.50532032941677L,
                                                 24.01409824083091L,    -1.231739572450155L,
                                                 0.001208650973866179L, -0.000005395239384953L};
    Extended y = x - 1;
    Extended t = y + 5.5L;
    t = (y + 0.5L) * Checked_ln(t, "Log_gamma") - t;
    Extended s = 1;
    for (const Extended c : Coefficients) {
        y = y + 1;
        s = s + Checked_divide(c, y, "Log_gamma");
    }
    return Checked_ln(2.5066282746310005L * s, "Log_gamma") + t;
}

Extended Gamma_series(Extended x, Extended a) {
    // Within 5e-12 of 0 the result is taken as 0, which holds to that
    // accuracy only for a >= 1: below it P(a, x) ~ x^a / Gamma(a + 1) is far
    // larger (about 2.5e-6 for a = 1/2 at x = 5e-12, which is the normal
    // distribution function within 3.2e-6 standard deviations of the
    // mean), so for a < 1 the series is summed for every x > 0.
    if (x == 0 || (a >= 1 && Approx_equal(x, 0))) return 0;
    Extended ap = a;
    Extended term = Checked_divide(1, a, "Gamma_series");
    Extended sum = term;
    for (int n = 1; n <= 100; ++n) {
        ap = ap + 1;
        term = term * x / ap;
        sum = sum + term;
        if (std::fabs(term) < std::fabs(sum) * Approx_tolerance) break;
    }
    const Extended factor =
        Checked_exp(a * Checked_ln(x, "Gamma_series") - x - Log_gamma(a), "Gamma_series");
    return Checked_result(sum * factor, "Gamma_series");
}

namespace {

// The continued fractions converge geometrically once past about
// sqrt(max(a, b)) terms (at most about 46,000 for arguments below
// 2147483647), and their tolerance, a relative 5e-12, lies far above the
// rounding of a convergent; this bound only keeps a pathological argument
// from looping for ever, and the last convergent is then the result.
constexpr int Fraction_term_limit = 10000000;

}  // namespace

Extended Gamma_fraction(Extended x, Extended a) {
    Extended g = 0;
    Extended g_old = 1;
    Extended a0 = 1;
    Extended a1 = x;
    Extended b0 = 0;
    Extended b1 = 1;
    Extended fac = 1;
    Extended n = 1;
    for (;;) {
        const Extended ana = n - a;
        a0 = (a1 + a0 * ana) * fac;
        b0 = (b1 + b0 * ana) * fac;
        const Extended anf = n * fac;
        a1 = x * a0 + anf * a1;
        b1 = x * b0 + anf * b1;
        if (a1 != 0) {
            g_old = g;
            fac = 1 / a1;
            g = b1 * fac;
        }
        n = n + 1;
        const Extended change = std::fabs(Checked_divide(g - g_old, g, "Gamma_fraction"));
        // A nan here would keep the loop going for ever.
        if (std::isnan(change)) Raise_math_error("Gamma_fraction", "invalid operation");
        if (change < Approx_tolerance || n > Fraction_term_limit) break;
    }
    const Extended factor =
        Checked_exp(a * Checked_ln(x, "Gamma_fraction") - x - Log_gamma(a), "Gamma_fraction");
    return Checked_result(g * factor, "Gamma_fraction");
}

Extended Incomplete_gamma(Extended x, Extended a) {
    Check_bound(Check_id_not_negative, x, 0);
    Check_failure(x > Unbounded_value, Check_id_gamma_argument_too_large);
    Check_bound(Check_id_above_lower(1), a, 0);
    Check_failure(a > Unbounded_value, Check_id_gamma_argument_too_large);
    if (x < a + 1) return Gamma_series(x, a);
    return 1 - Gamma_fraction(x, a);
}

Extended Beta_fraction(Extended x, Extended a, Extended b) {
    const Extended qab = a + b;
    const Extended qap = a + 1;
    const Extended qam = a - 1;
    Extended am = 1;
    Extended bm = 1;
    Extended az = 1;
    Extended bz = 1 - qab * x / qap;
    Extended m = 1;
    for (;;) {
        const Extended tem = 2 * m;
        Extended d = Checked_divide(m * (b - m) * x, (qam + tem) * (a + tem), "Beta_fraction");
        const Extended ap = az + d * am;
        const Extended bp = bz + d * bm;
        d = Checked_divide(-(a + m) * (qab + m) * x, (a + tem) * (qap + tem), "Beta_fraction");
        const Extended app = ap + d * az;
        const Extended bpp = bp + d * bz;
        const Extended a_old = az;
        am = Checked_divide(ap, bpp, "Beta_fraction");
        bm = bp / bpp;
        az = app / bpp;
        bz = 1;
        m = m + 1;
        // A non-finite convergent would keep the loop going for ever.
        if (!std::isfinite(az)) Checked_result(az, "Beta_fraction");
        if (std::fabs(az - a_old) < Approx_tolerance * std::fabs(az) || m > Fraction_term_limit)
            break;
    }
    return az;
}

Extended Incomplete_beta(Extended x, Extended a, Extended b) {
    if (!(x > 0)) return 0;
    if (x >= 1) return 1;
    // A log-gamma fault (a shape that is not positive) also gives 1.
    try {
        return Incomplete_beta(x, a, b, Log_gamma(a + b), Log_gamma(a), Log_gamma(b));
    } catch (const EMathError&) {
        return 1;
    }
}

Extended Incomplete_beta(Extended x, Extended a, Extended b, Extended log_gamma_sum,
                         Extended log_gamma_a, Extended log_gamma_b) {
    if (!(x > 0)) return 0;
    if (x >= 1) return 1;
    // Any arithmetic fault while evaluating the function gives 1.
    try {
        const Extended bt =
            Checked_exp(log_gamma_sum + a * Checked_ln(x, "Incomplete_beta") +
                            b * Checked_ln(1 - x, "Incomplete_beta") - log_gamma_a - log_gamma_b,
                        "Incomplete_beta");
        Extended result;
        if (x < (a + 1) / (a + b + 2)) {
            result = Checked_divide(bt * Beta_fraction(x, a, b), a, "Incomplete_beta");
        } else {
            result = 1 - Checked_divide(bt * Beta_fraction(1 - x, b, a), b, "Incomplete_beta");
        }
        if (!std::isfinite(result)) return 1;
        return result;
    } catch (const EMathError&) {
        return 1;
    }
}

Extended Random_uniform() {
    // Schrage: 40014 * s mod 2147483563 without leaving 32 bits.
    std::int32_t k = Random_seed_1 / 53668;
    Random_seed_1 = 40014 * (Random_seed_1 - k * 53668) - k * 12211;
    if (Random_seed_1 < 0) Random_seed_1 += 2147483563;

    k = Random_seed_2 / 52774;
    Random_seed_2 = 40692 * (Random_seed_2 - k * 52774) - k * 3791;
    if (Random_seed_2 < 0) Random_seed_2 += 2147483399;

    std::int32_t z = Random_seed_1 - Random_seed_2;
    if (z < 1) z += 2147483562;
    return static_cast<Extended>(z) * 4.656613e-10L;
}

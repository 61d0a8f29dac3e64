// Non-central t distribution.
//
// Distribution function: the Poisson mixture of incomplete beta functions
// with the weights of Lenth's algorithm AS 243. With lambda = Delta^2/2,
// y = x^2/(x^2 + Df), h = Df/2, s the sign of x and p_j, q_j the Poisson
// weights,
//   P(T <= x) = Phi(-Delta) + 1/2 sum_j [ s p_j I_y(j + 1/2, h) + q_j I_y(j + 1, h) ].
// The sum starts at the largest Poisson weight (j nearest lambda) and runs
// outwards: the incomplete betas are evaluated only there, and every other
// term comes from the recurrence I_y(c, h) = I_y(c + 1, h) + g(c), with g
// itself updated by a ratio. The downward run stops 8 standard deviations
// of the Poisson weights below lambda; the upward run stops when the
// remainder estimate falls below 2.5e-12, or when its terms have become
// too small to change the sum. Negative Delta is reflected:
// F(x; Delta) = 1 - F(-x; -Delta).
//
// For a large non-centrality (lambda above Sampled_sum_lambda) the run
// would take about 16 sqrt(lambda) steps: 2.3 million at Delta = 65000.
// There the terms change slowly with the index (the Poisson weights over
// sqrt(lambda) indices, the incomplete betas over at least as many), and
// the sum is taken over every Step-th index, Step = sqrt(lambda)/3, each
// term evaluated directly: by the Poisson summation formula, Step times
// that sum differs from the sum over every index by terms of the order of
// exp(-2 pi^2 lambda / Step^2) = exp(-18 pi^2), which no long double
// holds. The two weight families are then scaled so that their sampled
// totals are their exact totals (1 for the p_j, erf(Delta/sqrt 2) for the
// q_j): the weights' exponents are differences of numbers near
// lambda ln lambda, and the scaling removes the rounding they share.
//
// Density: the derivative of the same series, summed the same way.

#include "distrib_non_central_t.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "distrib_arithmetic.h"

namespace {

// A lower bound on a quarter of the spacing of the long doubles at x (0
// for x = 0): adding anything no larger in magnitude to x rounds back to
// x, also where x is a power of two and the spacing below it is half as
// wide. The spacing at x lies between |x| 2^-64 and |x| 2^-63.
Extended Below_quarter_last_place(Extended x) {
    constexpr Extended Scale = 0x1p-66L;
    static_assert(std::numeric_limits<Extended>::digits == 64);
    return std::fabs(x) * Scale;
}

// Above this lambda the distribution function samples the series (see
// the top of the file); below it the run over every index is shorter.
constexpr Extended Sampled_sum_lambda = 25000;

// The correction terms of Stirling's series, ln Gamma(w) - ((w - 1/2) ln w
// - w + ln(2 pi)/2), to 1/w^5; the next term is below 1e-32 for the
// arguments above 20,000 that the sampled sum uses.
Extended Stirling_correction(Extended w) {
    const Extended v = 1 / (w * w);
    return (1 / w) * (1.0L / 12 - v * (1.0L / 360 - v * (1.0L / 1260)));
}

// ln Gamma(z + h) - ln Gamma(z) for z above 20,000 and h >= 0, formed
// without the difference of two log-gammas of some 1e10, which would cost
// their rounding, 1e-9 and more:
//   (z - 1/2) ln(1 + h/z) + h ln(z + h) - h + S(z + h) - S(z).
Extended Log_gamma_difference(Extended z, Extended h) {
    return (z - 0.5L) * std::log1p(h / z) + h * std::log(z + h) - h + Stirling_correction(z + h) -
           Stirling_correction(z);
}

// ln(e^-lambda lambda^u / Gamma(u + 1)) for u above 20,000, through
// Stirling's series: u (ln(1 + r) - r) - ln(2 pi u)/2 - S(u) with
// r = (lambda - u)/u, without the cancellation of u ln lambda against
// ln Gamma(u + 1).
Extended Log_poisson_weight(Extended u, Extended lambda) {
    const Extended r = (lambda - u) / u;
    return u * (std::log1p(r) - r) - std::log(2 * std::numbers::pi_v<Extended> * u) / 2 -
           Stirling_correction(u);
}

// Phi(-d) for d >= 0, through the incomplete gamma function.
Extended Normal_upper_tail(Extended d) {
    return (1 - Incomplete_gamma(d * d / 2, 0.5L)) / 2;
}

}  // namespace

tNon_central_t_distribution::tNon_central_t_distribution(Extended df, Extended delta) {
    Parameter_count = 2;
    Parameter(1) = tParameter{0, false, 0, Unbounded_value};
    Parameter(2) = tParameter{0, false, -Unbounded_value, Unbounded_value};
    T_part = std::make_unique<tT_distribution>(df);
    T_part_df = df;
    Set_parameters(df, delta, 0);
}

tNon_central_t_distribution::~tNon_central_t_distribution() = default;

bool tNon_central_t_distribution::Set_parameters(Extended p1, Extended p2, Extended p3) {
    const bool result = tContinuous_distribution::Set_parameters(p1, p2, p3);
    // From |Delta| = 65536 on, lambda = Delta^2/2 and the series indices no
    // longer fit 32 bits; the message is the bound that was broken. Just
    // below it, lambda may still exceed 2147483647, beyond which the
    // normal tail Phi(-|Delta|) cannot be formed: the same refusal.
    Check_bound(Check_id_below_upper(2), p2, Non_central_delta_limit);
    Check_bound(Check_id_above_lower(2), p2, -Non_central_delta_limit);
    if (p2 * p2 / 2 > Unbounded_value) {
        throw EArgumentError(
            Real_to_text(p2 > 0 ? Non_central_delta_limit : -Non_central_delta_limit));
    }
    // The central part depends on Df alone; a search that only moves
    // Delta leaves it as it is.
    if (p1 != T_part_df) {
        T_part->Set_parameters(p1, 0, 0);
        T_part_df = p1;
    }
    Df = p1;
    Delta = p2;
    Prepare_series();
    return result;
}

void tNon_central_t_distribution::Prepare_series() {
    Series = tSeries_constants{};
    if (Approx_equal(0, Delta)) return;  // the central t answers then
    const Extended d = Delta < 0 ? -Delta : Delta;
    const Extended h = Df / 2;
    tSeries_constants& c = Series;
    c.Lambda = d * d / 2;
    c.Log_lambda = std::log(c.Lambda);
    // m = floor(lambda - 8 sqrt(lambda)), at least 0; k = lambda rounded to
    // the nearest integer (halves to even), at least m. Indices are 64-bit;
    // lambda stays below 2^31 because |Delta| is kept below 65536.
    std::int64_t m = Floor_integer(c.Lambda - 8 * std::sqrt(c.Lambda));
    if (m < 0) m = 0;
    auto k = static_cast<std::int64_t>(std::nearbyint(c.Lambda));
    if (k < m) k = m;
    c.Lower = m;
    c.Start = k;
    const auto kr = static_cast<Extended>(k);
    tStart_log_gammas& g = Start_log_gammas;
    if (g.Start != k || g.H != h) {
        g.Start = k;
        g.H = h;
        g.Log_gamma_h = Log_gamma(h);
        g.Log_gamma_kh_half = Log_gamma(kr + 0.5L + h);
        g.Log_gamma_kh_one = Log_gamma(kr + 1 + h);
        g.Log_gamma_k_half = Log_gamma(kr + 0.5L);
        g.Log_gamma_k_one = Log_gamma(kr + 1);
        g.Log_gamma_k_three_halves = Log_gamma(kr + 1.5L);
        g.Log_gamma_k_two = Log_gamma(kr + 2);
    }
    // Overflow in these exponentials is not raised here but where a series
    // uses the value (Checked_result), as it would be computed there.
    c.Poisson_p = std::exp(kr * c.Log_lambda - c.Lambda - g.Log_gamma_k_one);
    c.Poisson_q = std::exp(kr * c.Log_lambda - c.Lambda - std::numbers::ln2_v<Extended> / 2 -
                           g.Log_gamma_k_three_halves);
    c.Normal_tail = Normal_upper_tail(d);
    c.Log_gamma_h = g.Log_gamma_h;
    c.Log_gamma_kh_half = g.Log_gamma_kh_half;
    c.Log_gamma_kh_one = g.Log_gamma_kh_one;
    c.Log_gamma_k_half = g.Log_gamma_k_half;
    c.Log_gamma_k_one = g.Log_gamma_k_one;
    c.Log_step_p = c.Log_gamma_kh_half - g.Log_gamma_k_three_halves - c.Log_gamma_h;
    c.Log_step_q = c.Log_gamma_kh_one - g.Log_gamma_k_two - c.Log_gamma_h;
    c.Log_slope_a = c.Log_gamma_kh_half - c.Log_gamma_k_half - c.Log_gamma_h;
    c.Log_slope_b = c.Log_gamma_kh_one - c.Log_gamma_k_one - c.Log_gamma_h;
}

bool tNon_central_t_distribution::Has_mean() const {
    return Df > 1;
}

bool tNon_central_t_distribution::Has_variance() const {
    return Df > 2;
}

Extended tNon_central_t_distribution::Mean() const {
    static constexpr const char* Routine = "tNon_central_t_distribution.Mean";
    return Checked_result(Checked_exp(Log_gamma((Df - 1) / 2) - Log_gamma(Df / 2), Routine) *
                              Checked_sqrt(Df / 2, Routine) * Delta,
                          Routine);
}

Extended tNon_central_t_distribution::Variance() const {
    const Extended mean = Mean();
    return Checked_result(
        (Delta * Delta + 1) * Checked_divide(Df, Df - 2, "tNon_central_t_distribution.Variance") -
            mean * mean,
        "tNon_central_t_distribution.Variance");
}

Extended tNon_central_t_distribution::Distribution_function(Extended x) const {
    static constexpr const char* Routine = "tNon_central_t_distribution.Distribution_function";
    if (Approx_equal(0, Delta)) return T_part->Distribution_function(x);
    if (x < Support_lower) return 0;
    if (x >= Support_upper) return 1;

    const bool reflected = Delta < 0;
    const Extended d = reflected ? -Delta : Delta;
    if (reflected) x = -x;

    if (Series.Lambda > Sampled_sum_lambda) {
        const Extended sum = Sampled_sum(x, d);
        return reflected ? 1 - sum : sum;
    }

    const tSeries_constants& c = Series;
    const Extended nu = Df;
    const Extended h = nu / 2;
    const Extended lambda = c.Lambda;
    const std::int64_t m = c.Lower;
    const std::int64_t k = c.Start;
    const auto kr = static_cast<Extended>(k);
    const Extended s = x < 0 ? -1 : 1;
    const Extended y = x * x / (x * x + nu);

    // Poisson weights at k, both halved.
    Extended p = Checked_result(c.Poisson_p, Routine) / 2;
    Extended q = d * Checked_result(c.Poisson_q, Routine) / 2;
    // Incomplete betas at k and their recurrence steps
    // g(c) = Gamma(c + h) / (Gamma(c + 1) Gamma(h)) y^c (1 - y)^h.
    Extended ip =
        Incomplete_beta(y, kr + 0.5L, h, c.Log_gamma_kh_half, c.Log_gamma_k_half, c.Log_gamma_h);
    Extended iq =
        Incomplete_beta(y, kr + 1, h, c.Log_gamma_kh_one, c.Log_gamma_k_one, c.Log_gamma_h);
    // The gamma-function ratio, the power of y and the power of 1 - y are
    // combined as logarithms: with many degrees of freedom and a large
    // non-centrality the ratio alone overflows although the step is small.
    // y = 0 gives a logarithm of minus infinity and a step of 0.
    const Extended log_y = std::log(y);
    const Extended log_tail = h * std::log1p(-y);
    Extended gp = std::exp(c.Log_step_p + (kr + 0.5L) * log_y + log_tail);
    Extended gq = std::exp(c.Log_step_q + (kr + 1) * log_y + log_tail);
    Checked_result(gp, Routine);
    Checked_result(gq, Routine);
    const Extended p0 = p, q0 = q, ip0 = ip, iq0 = iq, gp0 = gp, gq0 = gq;

    Extended r = 0.5L - p;  // the half of the Poisson mass not yet visited
    Extended sum = c.Normal_tail + s * p * ip + q * iq;

    for (std::int64_t jj = k - 1; jj >= m; --jj) {
        const auto j = static_cast<Extended>(jj);
        p = p * (j + 1) / lambda;
        q = q * (j + 1.5L) / lambda;
        r = r - p;
        if (y > 0) {
            gp = gp * (j + 1.5L) / ((j + 0.5L + h) * y);
            gq = gq * (j + 2) / ((j + 1 + h) * y);
        }
        ip = ip + gp;
        iq = iq + gq;
        sum = sum + s * p * ip + q * iq;
    }

    p = p0, q = q0, ip = ip0, iq = iq0, gp = gp0, gq = gq0;
    for (std::int64_t jj = k + 1;; ++jj) {
        const auto j = static_cast<Extended>(jj);
        p = p * lambda / j;
        q = q * lambda / (j + 0.5L);
        r = r - p;
        ip = ip - gp;
        iq = iq - gq;
        const Extended p_term = s * p * ip;
        const Extended q_term = q * iq;
        sum = sum + p_term + q_term;
        gp = gp * y * (j - 0.5L + h) / (j + 0.5L);
        gq = gq * y * (j + h) / (j + 1);
        const Extended remainder = (ip - gp) * r;
        // A nan would never satisfy the stopping test.
        if (std::isnan(remainder)) Raise_math_error(Routine, "invalid operation");
        if (remainder < 2.5e-12L) break;
        // The remainder estimate r is the unvisited Poisson mass worked out
        // by subtraction, so it carries the rounding of every step and the
        // relative error of the weights (about 1e-10, from Log_gamma): for
        // a large non-centrality it can settle just above the limit and
        // never reach it. Past the Poisson mode the weights only shrink, and
        // the incomplete betas shrink with j, so once both terms are below
        // a quarter of the sum's last place no later term can change the
        // sum: it is final, and every sum the test above would reach is
        // reached here too.
        const Extended negligible = Below_quarter_last_place(sum);
        if (std::fabs(p_term) <= negligible && std::fabs(q_term) <= negligible) break;
    }
    Checked_result(sum, Routine);
    return reflected ? 1 - sum : sum;
}

Extended tNon_central_t_distribution::Sampled_sum(Extended x, Extended d) const {
    static constexpr const char* Routine = "tNon_central_t_distribution.Distribution_function";
    const tSeries_constants& c = Series;
    const Extended h = Df / 2;
    const Extended lambda = c.Lambda;
    const Extended s = x < 0 ? -1 : 1;
    const Extended y = x * x / (x * x + Df);
    const Extended root_lambda = std::sqrt(lambda);
    // Nodes every Step indices from the start index k, out to 10 standard
    // deviations of the Poisson weights on each side (beyond them the
    // weights are below exp(-50) of the largest). With lambda above 25,000
    // every node lies above 23,000.
    const auto step = static_cast<std::int64_t>(root_lambda / 3);
    const auto nodes = static_cast<std::int64_t>(std::ceil(10 * root_lambda / step));
    const Extended log_gamma_h = c.Log_gamma_h;
    Extended weight_p = 0;  // sum of p(u) over the nodes
    Extended weight_q = 0;  // sum of q(u)
    Extended sum_p = 0;     // sum of s p(u) I_y(u + 1/2, h)
    Extended sum_q = 0;     // sum of q(u) I_y(u + 1, h)
    for (std::int64_t i = -nodes; i <= nodes; ++i) {
        const std::int64_t index = c.Start + i * step;
        const auto u = static_cast<Extended>(index);
        // The weights p(u) = e^-lambda lambda^u / Gamma(u + 1) and
        // q(u) = d e^-lambda lambda^u / (sqrt 2 Gamma(u + 3/2)), and the
        // incomplete betas with their log-gamma differences passed as
        // ln Gamma(a + b) - ln Gamma(a) (the routine only subtracts them).
        const Extended log_p = Log_poisson_weight(u, lambda);
        const Extended p = std::exp(log_p);
        const Extended q = d * std::exp(log_p - std::numbers::ln2_v<Extended> / 2 -
                                        Log_gamma_difference(u + 1, 0.5L));
        const Extended ip =
            Incomplete_beta(y, u + 0.5L, h, Log_gamma_difference(u + 0.5L, h), 0, log_gamma_h);
        const Extended iq =
            Incomplete_beta(y, u + 1, h, Log_gamma_difference(u + 1, h), 0, log_gamma_h);
        weight_p += p;
        weight_q += q;
        sum_p += s * p * ip;
        sum_q += q * iq;
    }
    // The q_j add up to 1 - 2 Phi(-d) = erf(d / sqrt 2).
    const Extended total_q = 1 - 2 * c.Normal_tail;
    const Extended sum = c.Normal_tail + (Checked_divide(sum_p, weight_p, Routine) +
                                          Checked_divide(sum_q, weight_q, Routine) * total_q) /
                                             2;
    return Checked_result(sum, Routine);
}

Extended tNon_central_t_distribution::Density(Extended x) const {
    static constexpr const char* Routine = "tNon_central_t_distribution.Density";
    if (Approx_equal(0, Delta)) return T_part->Density(x);
    if (x < Support_lower || x > Support_upper) return 0;

    const Extended d = Delta < 0 ? -Delta : Delta;
    if (Delta < 0) x = -x;

    const tSeries_constants& c = Series;
    const Extended nu = Df;
    const Extended h = nu / 2;
    const Extended lambda = c.Lambda;
    const std::int64_t m = c.Lower;
    const Extended s = x < 0 ? -1 : 1;
    const Extended x2 = x * x;
    const Extended y = x2 / (x2 + nu);

    // Poisson weights at k, not halved, and a and b: half the x-derivatives
    // of I_y(k + 1/2, h) and I_y(k + 1, h). At x = 0 the series starts at
    // k = 0, where only the first p-term is non-zero.
    std::int64_t k;
    Extended p;
    Extended q;
    Extended a;
    Extended b;
    if (x == 0) {
        k = 0;
        p = Checked_exp(-lambda - Log_gamma(1), Routine);
        q = d * Checked_exp(-lambda - std::numbers::ln2_v<Extended> / 2 - Log_gamma(1.5L), Routine);
        a = Checked_exp(Log_gamma(h + 0.5L) - Log_gamma(0.5L) - c.Log_gamma_h - std::log(nu) / 2,
                        Routine);
        b = 0;
    } else {
        k = c.Start;
        const auto kr = static_cast<Extended>(k);
        p = Checked_result(c.Poisson_p, Routine);
        q = d * Checked_result(c.Poisson_q, Routine);
        const Extended slope = nu * x / ((x2 + nu) * (x2 + nu));
        // As in the distribution function, the ratio and the powers are
        // combined as logarithms so that large k and h cannot overflow.
        const Extended log_y = std::log(y);
        const Extended log_tail = (h - 1) * std::log1p(-y);
        a = Checked_result(std::exp(c.Log_slope_a + (kr - 0.5L) * log_y + log_tail), Routine) *
            slope;
        b = Checked_result(std::exp(c.Log_slope_b + kr * log_y + log_tail), Routine) * slope;
    }
    const Extended p0 = p, q0 = q, a0 = a, b0 = b;

    Extended sum = s * p * a + q * b;

    const Extended inverse_y = x != 0 ? (x2 + nu) / x2 : 0;
    for (std::int64_t jj = k - 1; jj >= m; --jj) {
        const auto j = static_cast<Extended>(jj);
        p = p * (j + 1) / lambda;
        q = q * (j + 1.5L) / lambda;
        if (x != 0) {
            a = a * inverse_y * (j + 0.5L) / (j + 0.5L + h);
            b = b * inverse_y * (j + 1) / (j + 1 + h);
        }
        sum = sum + s * p * a + q * b;
    }

    p = p0, q = q0, a = a0, b = b0;
    for (std::int64_t jj = k + 1;; ++jj) {
        const auto j = static_cast<Extended>(jj);
        p = p * lambda / j;
        q = q * lambda / (j + 0.5L);
        a = a * y * (j - 0.5L + h) / (j - 0.5L);
        b = b * y * (j + h) / j;
        sum = sum + s * p * a + q * b;
        const Extended last = std::fabs(q * b);
        // A nan would never satisfy the stopping test.
        if (std::isnan(last)) Raise_math_error(Routine, "invalid operation");
        if (last < Approx_tolerance) break;
    }
    return Checked_result(sum, Routine);
}

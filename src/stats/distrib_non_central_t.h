#pragma once

// Non-central t distribution with Df degrees of freedom and noncentrality
// Delta: the law of (Z + Delta) / sqrt(V / Df) for a standard normal Z and
// an independent chi-square V with Df degrees of freedom. With Delta = 0 it
// hands over to an owned central t distribution.
//
// The series indices are 32-bit, so Delta^2/2 must not exceed 2147483647
// (|Delta| below 65536): a larger value is rejected by Set_parameters with
// EArgumentError, the message being the bound ("65536" or "-65536").

#include <cstdint>
#include <memory>

#include "distrib_framework.h"
#include "distrib_t.h"

// |Delta| must be below this so that Delta^2/2 and the series indices fit
// 32 bits.
inline constexpr Extended Non_central_delta_limit = 65536.0L;

class tNon_central_t_distribution : public tContinuous_distribution {
public:
    tNon_central_t_distribution(Extended df, Extended delta);
    ~tNon_central_t_distribution() override;

    bool Set_parameters(Extended p1, Extended p2, Extended p3) override;
    Extended Density(Extended x) const override;
    Extended Distribution_function(Extended x) const override;
    bool Has_mean() const override;
    bool Has_variance() const override;
    Extended Mean() const override;
    Extended Variance() const override;

private:
    // What the two series need that does not depend on x, worked out once
    // per Set_parameters (the quantile search evaluates the series many
    // times at the same parameters). Every value is computed by the same
    // expression the series would use, so the results are unchanged.
    struct tSeries_constants {
        Extended Lambda = 0;  // Delta^2 / 2 with Delta made non-negative
        Extended Log_lambda = 0;
        std::int64_t Lower = 0;          // m: lowest index of the downward run
        std::int64_t Start = 0;          // k: index nearest lambda, not below m
        Extended Poisson_p = 0;          // exp(k ln lambda - lambda - ln Gamma(k + 1))
        Extended Poisson_q = 0;          // exp(k ln lambda - lambda - ln 2 / 2 - ln Gamma(k + 3/2))
        Extended Normal_tail = 0;        // Phi(-|Delta|)
        Extended Log_gamma_h = 0;        // ln Gamma(Df / 2)
        Extended Log_gamma_kh_half = 0;  // ln Gamma(k + 1/2 + h)
        Extended Log_gamma_kh_one = 0;   // ln Gamma(k + 1 + h)
        Extended Log_gamma_k_half = 0;   // ln Gamma(k + 1/2)
        Extended Log_gamma_k_one = 0;    // ln Gamma(k + 1)
        // Logarithms of the gamma-function ratios of the recurrence steps
        // and slopes; kept as logarithms because the ratios themselves
        // overflow for large k and h, while the terms they enter do not.
        Extended Log_step_p = 0;   // ln Gamma(k+1/2+h) / (Gamma(k+3/2) Gamma(h))
        Extended Log_step_q = 0;   // ln Gamma(k+1+h) / (Gamma(k+2) Gamma(h))
        Extended Log_slope_a = 0;  // ln Gamma(k+1/2+h) / (Gamma(k+1/2) Gamma(h))
        Extended Log_slope_b = 0;  // ln Gamma(k+1+h) / (Gamma(k+1) Gamma(h))
    };

    // The log-gamma values at the start index k, which depend only on k
    // and h = Df/2: a search that moves Delta a little keeps k, and then
    // reuses them instead of evaluating nine log-gamma functions again.
    struct tStart_log_gammas {
        std::int64_t Start = -1;
        Extended H = -1;
        Extended Log_gamma_h = 0;               // ln Gamma(h)
        Extended Log_gamma_kh_half = 0;         // ln Gamma(k + 1/2 + h)
        Extended Log_gamma_kh_one = 0;          // ln Gamma(k + 1 + h)
        Extended Log_gamma_k_half = 0;          // ln Gamma(k + 1/2)
        Extended Log_gamma_k_one = 0;           // ln Gamma(k + 1)
        Extended Log_gamma_k_three_halves = 0;  // ln Gamma(k + 3/2)
        Extended Log_gamma_k_two = 0;           // ln Gamma(k + 2)
    };

    void Prepare_series();
    // The series sampled at every Step-th index, for a large lambda: P(T <= x)
    // for x already reflected and d = |Delta|.
    Extended Sampled_sum(Extended x, Extended d) const;

    Extended Df = 1;
    Extended Delta = 0;
    std::unique_ptr<tT_distribution> T_part;
    Extended T_part_df = 0;  // the degrees of freedom T_part was last given
    tSeries_constants Series;
    tStart_log_gammas Start_log_gammas;
};

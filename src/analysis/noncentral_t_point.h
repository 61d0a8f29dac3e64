#pragma once

// The non-central t distribution function at one fixed point t, as a
// function of the non-centrality delta, with its derivative dF/ddelta:
// what the searches for the confidence limits ask, many times over, at
// the same t and degrees of freedom.
//
// With y = t^2 / (t^2 + df), h = df / 2, s the sign of t and, for
// delta >= 0, lambda = delta^2 / 2 and the Poisson weights
//   p_j = e^-lambda lambda^j / j!,
//   q_j = delta e^-lambda lambda^j / (sqrt 2 Gamma(j + 3/2)),
// the distribution function is (Lenth, AS 243)
//   F_delta(t) = Phi(-delta) + 1/2 sum_j [ s p_j I_y(j + 1/2, h) + q_j I_y(j + 1, h) ],
// and F_delta(t) = 1 - F_-delta(-t) for delta < 0. The incomplete betas
// depend on t and df alone, so they are built once, as a ladder
//   I_y(a, h) = I_y(a + 1, h) + Gamma(a + h) / (Gamma(a + 1) Gamma(h)) y^a (1 - y)^h
// summed down from a top rung computed to full precision; an evaluation
// then costs the Poisson weights (exact log-gamma values at the mode,
// ratios outward) and one pass over the rungs. The ladder holds the rungs
// around the Poisson mass of the non-centralities asked for (10 standard
// deviations either side), and is rebuilt wider when a later one needs
// more. The derivative comes from
// the same pass: dp_j/ddelta = (2j/delta - delta) p_j,
// dq_j/ddelta = ((2j + 1)/delta - delta) q_j, dPhi(-delta)/ddelta = -phi(delta).
//
// The result agrees with the exact value to a few 1e-17 (absolute) for
// moderate non-centralities and degrees of freedom; log-gamma values of
// large arguments leave more (about 5e-16 with 40,000 degrees of freedom,
// 1e-13 at a non-centrality of 500). It serves lambda up to 500,000
// (|delta| up to 1000), and not where a rung's step is too small for the
// long double format.

#include <cstdint>
#include <vector>

#include "extended.h"

class NoncentralTAtPoint {
public:
    NoncentralTAtPoint(Extended df, Extended t);

    struct Value {
        Extended F = 0;      // F_delta(t)
        Extended Slope = 0;  // dF_delta(t) / ddelta (never positive)
    };

    // F and its slope at delta; false when delta lies beyond what the
    // ladder serves (the caller evaluates there another way).
    bool Evaluate(Extended delta, Value& value);

    Extended Df() const { return df_; }
    Extended T() const { return t_; }

private:
    // Builds the ladder with at least the rungs low to high; false when it
    // cannot.
    bool Reach(std::int64_t low, std::int64_t high);

    Extended df_;
    Extended t_;
    Extended h_;
    Extended y_;
    Extended oneMinusY_;
    bool usable_ = true;
    std::int64_t low_ = 0;              // the index of the first rung
    std::vector<Extended> halfRungs_;   // I_y(j + 1/2, h) for j = low_, low_ + 1, ...
    std::vector<Extended> wholeRungs_;  // I_y(j + 1, h)
};

#include "noncentral_t_point.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "distrib_numeric.h"
#include "incomplete_beta_precise.h"
#include "normal_cdf.h"

namespace {

// The largest lambda the ladder serves.
constexpr Extended kLargestLambda = 500000;

// ln of the smallest normal long double is about -11355; a first
// recurrence step below this would start in subnormal numbers.
constexpr Extended kSmallestLogStep = -11000;

// Below this |delta| the series is taken at delta = 0 (its limit).
constexpr Extended kTinyDelta = 1e-30L;

constexpr Extended kRootTwoPi = 2.506628274631000502415765284811045253L;
constexpr Extended kHalfLogTwoPi = 0.918938533204672741780329736405617639861L;

// ln j! for the Poisson weight at the mode, exact to the format: from a
// table below kTableSize; above it the weight's logarithm is formed by
// Stirling's series without the cancellation of j ln lambda against ln j!.
constexpr std::int64_t kTableSize = 64;

const std::vector<Extended>& LogFactorials() {
    static const std::vector<Extended> table = [] {
        std::vector<Extended> t(kTableSize);
        for (std::int64_t j = 0; j < kTableSize; ++j)
            t[static_cast<std::size_t>(j)] = Log_gamma_precise(static_cast<Extended>(j) + 1);
        return t;
    }();
    return table;
}

// ln(e^-lambda lambda^k / k!).
Extended LogPoissonWeight(std::int64_t k, Extended lambda, Extended logLambda) {
    const auto u = static_cast<Extended>(k);
    if (k < kTableSize)
        return u * logLambda - lambda - LogFactorials()[static_cast<std::size_t>(k)];
    // ln Gamma(u + 1) = (u + 1/2) ln u - u + ln(2 pi)/2 + S(u), so the
    // weight is u (ln(1 + r) - r) - ln(2 pi u)/2 - S(u), r = (lambda - u)/u.
    const Extended r = (lambda - u) / u;
    return u * (std::log1p(r) - r) - kHalfLogTwoPi - std::log(u) / 2 - Stirling_remainder(u);
}

}  // namespace

NoncentralTAtPoint::NoncentralTAtPoint(Extended df, Extended t) : df_(df), t_(t), h_(df / 2) {
    const Extended t2 = t * t;
    y_ = t2 / (t2 + df);
    oneMinusY_ = df / (t2 + df);
    usable_ = std::isfinite(y_) && std::isfinite(oneMinusY_) && df > 0;
}

bool NoncentralTAtPoint::Reach(std::int64_t low, std::int64_t high) {
    if (!usable_) return false;
    const auto size = static_cast<std::int64_t>(halfRungs_.size());
    if (size > 0 && low >= low_ && high < low_ + size) return true;
    // Take in what the ladder held, with a margin, so that a search that
    // moves outward rebuilds only a few times.
    if (size > 0) {
        const std::int64_t margin = (high - low) / 4;
        low = std::max<std::int64_t>(0, std::min(low, low_) - margin);
        high = std::max(high, low_ + size - 1) + margin;
    }
    const auto count = static_cast<std::size_t>(high - low + 1);
    low_ = low;
    halfRungs_.assign(count, 0);
    wholeRungs_.assign(count, 0);
    if (y_ == 0) return true;  // t = 0: every I_y is 0

    // The steps G(a) = Gamma(a + h) / (Gamma(a + 1) Gamma(h)) y^a (1 - y)^h
    // at a = low + 1/2 and a = low + 1, then upward by
    // G(a + 1) = G(a) y (a + h)/(a + 1). G never exceeds 1, so the
    // recurrence cannot overflow; it can only fall towards 0 where the
    // rungs no longer matter.
    const Extended logY = std::log(y_);
    const Extended logTail = h_ * std::log(oneMinusY_);
    const auto logStep = [&](Extended a) {
        return Log_gamma_difference(h_, a) - Log_gamma_precise(a + 1) + a * logY + logTail;
    };
    const auto first = static_cast<Extended>(low);
    const Extended logHalfStep = logStep(first + 0.5L);
    const Extended logWholeStep = logStep(first + 1);
    if (logHalfStep < kSmallestLogStep || logWholeStep < kSmallestLogStep) {
        usable_ = false;
        return false;
    }
    Extended half = std::exp(logHalfStep);
    Extended whole = std::exp(logWholeStep);
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const Extended j = first + static_cast<Extended>(i);
        halfRungs_[i] = half;
        wholeRungs_[i] = whole;
        half = half * y_ * (j + 0.5L + h_) / (j + 1.5L);
        whole = whole * y_ * (j + 1 + h_) / (j + 2);
    }
    // The top rungs in full, then down the ladder: I(a) = I(a + 1) + G(a),
    // a sum of positive terms that keeps its relative precision.
    const auto top = static_cast<Extended>(high);
    halfRungs_[count - 1] = IncompleteBetaPrecise(y_, oneMinusY_, top + 0.5L, h_);
    wholeRungs_[count - 1] = IncompleteBetaPrecise(y_, oneMinusY_, top + 1, h_);
    for (std::size_t i = count - 1; i-- > 0;) {
        halfRungs_[i] += halfRungs_[i + 1];
        wholeRungs_[i] += wholeRungs_[i + 1];
    }
    return true;
}

bool NoncentralTAtPoint::Evaluate(Extended delta, Value& value) {
    const bool reflected = delta < 0;
    const Extended d = reflected ? -delta : delta;
    const Extended x = reflected ? -t_ : t_;
    const Extended s = x < 0 ? -1 : 1;

    if (d < kTinyDelta) {
        // The limit delta -> 0: only p_0 = 1 remains of the p-weights, and
        // q_0 / delta = sqrt(2 / pi).
        if (!Reach(0, 0)) return false;
        if (low_ != 0) return false;  // a wider ladder that does not reach down to 0
        value.F = 0.5L + s * halfRungs_[0] / 2;
        value.Slope = (wholeRungs_[0] - 1) / kRootTwoPi;
        return true;
    }

    const Extended lambda = d * d / 2;
    if (!(lambda <= kLargestLambda)) return false;
    const Extended rootLambda = std::sqrt(lambda);
    const auto mode = static_cast<std::int64_t>(std::nearbyint(lambda));
    // Beyond 10 standard deviations and 10 more terms the Poisson weights
    // are below 1e-22 of their largest.
    const auto width = static_cast<std::int64_t>(std::ceil(10 * rootLambda)) + 10;
    const std::int64_t lowest = std::max<std::int64_t>(0, mode - width);
    const std::int64_t highest = mode + width + 10;
    if (!Reach(lowest, highest)) return false;

    // p at the mode, and q from it: q_k / p_k = delta Gamma(k + 1) /
    // (sqrt 2 Gamma(k + 3/2)).
    const Extended logP = LogPoissonWeight(mode, lambda, std::log(lambda));
    const Extended pMode = std::exp(logP);
    const Extended qMode =
        d * std::exp(logP - std::numbers::ln2_v<Extended> / 2 -
                     Log_gamma_difference(static_cast<Extended>(mode) + 1, 0.5L));

    // sum: sum_j [s p_j I_y(j + 1/2) + q_j I_y(j + 1)]; weighted: the same
    // with 2j and 2j + 1 multiplying the two parts, for the derivative.
    Extended sum = 0;
    Extended weighted = 0;
    const auto add = [&](std::int64_t j, Extended p, Extended q) {
        const auto index = static_cast<std::size_t>(j - low_);
        const Extended pTerm = s * p * halfRungs_[index];
        const Extended qTerm = q * wholeRungs_[index];
        sum += pTerm + qTerm;
        const auto twoJ = 2 * static_cast<Extended>(j);
        weighted += twoJ * pTerm + (twoJ + 1) * qTerm;
    };
    add(mode, pMode, qMode);
    // Outward from the mode the weights only fall; a run ends at its bound
    // or once both weights are too small to change the sum.
    constexpr Extended kNegligible = 1e-24L;
    Extended p = pMode;
    Extended q = qMode;
    for (std::int64_t j = mode - 1; j >= lowest; --j) {
        const auto jr = static_cast<Extended>(j);
        p = p * (jr + 1) / lambda;
        q = q * (jr + 1.5L) / lambda;
        add(j, p, q);
        if (p + q < kNegligible) break;
    }
    p = pMode;
    q = qMode;
    for (std::int64_t j = mode + 1; j <= highest; ++j) {
        const auto jr = static_cast<Extended>(j);
        p = p * lambda / jr;
        q = q * lambda / (jr + 0.5L);
        add(j, p, q);
        if (p + q < kNegligible) break;
    }

    const Extended f = NormalCdf(-d) + sum / 2;
    const Extended density = std::exp(-lambda) / kRootTwoPi;
    value.Slope = -density + (weighted / d - d * sum) / 2;
    // F_delta(t) = 1 - F_-delta(-t); the slope keeps its sign, since
    // d(-delta)/ddelta = -1 cancels the minus of the complement.
    value.F = reflected ? 1 - f : f;
    return std::isfinite(value.F) && std::isfinite(value.Slope);
}

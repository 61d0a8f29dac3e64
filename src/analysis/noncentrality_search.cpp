#include "noncentrality_search.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "analysis_error.h"
#include "decimal_text.h"
#include "normal_cdf.h"

namespace {

// The bracket width at which the search stops, in units of the spread of
// the root, sqrt(1 + t*^2 / (2 df)).
constexpr Extended kTolerance = 1e-10L;

// The same for a search on the ladder, whose distribution function is
// precise to a few 1e-17.
constexpr Extended kPointTolerance = 1e-12L;

// A search takes about five evaluations; this many means a fault.
constexpr int kEvaluationLimit = 1000;

// Phi^-1 of the smallest positive long double is about -106; a residual
// of F = 0 or 1 is given this magnitude, so that interpolation stays
// finite while the order of the residuals is kept.
constexpr Extended kResidualOfCertainty = 200;

struct Probe {
    Extended Delta = 0;
    // Phi^-1(F_delta(t*)) - Phi^-1(p): positive exactly when F > p, that
    // is when the root lies above Delta.
    Extended Residual = 0;
};

// F_delta(t*) from the distribution object alone.
class DistributionEvaluator {
public:
    DistributionEvaluator(tNon_central_t_distribution& distribution, Extended df, Extended tStar)
        : distribution_(distribution), df_(df), tStar_(tStar) {}
    Extended operator()(Extended delta) {
        distribution_.Set_parameters(df_, delta, 0);
        return distribution_.Distribution_function(tStar_);
    }

private:
    tNon_central_t_distribution& distribution_;
    Extended df_;
    Extended tStar_;
};

// F_delta(t*) from the ladder at t*, and from the distribution object
// where the ladder does not serve.
class PointEvaluator {
public:
    PointEvaluator(NoncentralTAtPoint& point, tNon_central_t_distribution& distribution)
        : point_(point), fallback_(distribution, point.Df(), point.T()) {}
    Extended operator()(Extended delta) {
        NoncentralTAtPoint::Value value;
        if (point_.Evaluate(delta, value)) return value.F;
        return fallback_(delta);
    }

private:
    NoncentralTAtPoint& point_;
    DistributionEvaluator fallback_;
};

// Bracket and Brent search, given F_delta(t*) as a function of delta.
template <class Evaluator>
class Search {
public:
    Search(Evaluator evaluate, Extended df, Extended tStar, Extended p, Extended tolerance,
           int evaluations = 0)
        : evaluate_(evaluate),
          df_(df),
          tStar_(tStar),
          p_(p),
          zP_(NormalQuantile(p)),
          spread_(std::sqrt(1 + tStar * tStar / (2 * df))),
          tolerance_(tolerance * spread_),
          limit_(LargestNoncentrality()),
          evaluations_(evaluations) {}

    NoncentralityRoot Run();

private:
    Probe At(Extended delta);
    NoncentralityRoot Found(Extended delta) const {
        return {delta, RootPlace::Found, evaluations_};
    }
    // The root lies beyond the accepted end of the range at delta.
    NoncentralityRoot Beyond(Extended delta) const {
        return {delta, delta > 0 ? RootPlace::AboveRange : RootPlace::BelowRange, evaluations_};
    }
    NoncentralityRoot Brent(Probe a, Probe b);

    Evaluator evaluate_;
    Extended df_;
    Extended tStar_;
    Extended p_;
    Extended zP_;
    Extended spread_;
    Extended tolerance_;
    Extended limit_;
    int evaluations_ = 0;
};

template <class Evaluator>
Probe Search<Evaluator>::At(Extended delta) {
    if (++evaluations_ > kEvaluationLimit)
        throw EAnalysisError(
            "The confidence limits could not be found: the search for the non-centrality did "
            "not settle. Check the summary statistics and the case's scores.");
    const Extended f = evaluate_(delta);
    Extended residual = NormalQuantile(f) - zP_;
    // The sign comes from comparing F with p itself; the transformed value
    // only serves the interpolation.
    constexpr Extended kTiny = std::numeric_limits<Extended>::min();
    if (f == p_) {
        residual = 0;
    } else if (f > p_) {
        residual = std::clamp(residual, kTiny, kResidualOfCertainty);
    } else {
        residual = std::clamp(residual, -kResidualOfCertainty, -kTiny);
    }
    return {delta, residual};
}

template <class Evaluator>
NoncentralityRoot Search<Evaluator>::Run() {
    // The normal approximation: t* sqrt(V/df) is about normal with mean
    // t* (1 - 1/(4 df)) and variance t*^2 / (2 df), so F_delta(t*) is about
    // Phi((t* (1 - 1/(4 df)) - delta) / spread), which is p at this delta.
    const Extended start = tStar_ * (1 - 1 / (4 * df_)) - zP_ * spread_;
    Probe a = At(std::clamp(start, -limit_, limit_));
    if (a.Residual == 0) return Found(a.Delta);

    // Step outward from there until the residual changes sign. The first
    // step is the Newton step with the approximate slope -1/spread, a
    // quarter longer so that it usually crosses the root; each later one
    // is at least twice the last, or a quarter beyond the secant estimate
    // when that is further.
    const Extended direction = a.Residual > 0 ? 1 : -1;
    if (std::fabs(a.Delta) >= limit_ && direction * a.Delta > 0) return Beyond(a.Delta);
    Extended step = std::max(1.25L * std::fabs(a.Residual) * spread_, tolerance_);
    for (;;) {
        const Extended next = std::clamp(a.Delta + direction * step, -limit_, limit_);
        const Probe b = At(next);
        if (b.Residual == 0) return Found(b.Delta);
        if ((b.Residual > 0) != (a.Residual > 0)) return Brent(a, b);
        if (std::fabs(next) >= limit_) return Beyond(next);
        Extended further = 2 * step;
        if (std::fabs(b.Residual) < std::fabs(a.Residual)) {
            const Extended secant =
                std::fabs(b.Residual * (b.Delta - a.Delta) / (a.Residual - b.Residual));
            further = std::clamp(1.25L * secant, further, 16 * step);
        }
        a = b;
        step = further;
    }
}

// Brent's zeroin (R. P. Brent, Algorithms for Minimization without
// Derivatives, 1973, chapter 4) on the residual, from a bracket whose ends
// have residuals of opposite signs. It returns the end with the smaller
// residual once the bracket is narrower than twice the tolerance.
template <class Evaluator>
NoncentralityRoot Search<Evaluator>::Brent(Probe a, Probe b) {
    const Extended tolerance = tolerance_;
    constexpr Extended kEpsilon = std::numeric_limits<Extended>::epsilon();
    Probe c = a;
    Extended d = b.Delta - a.Delta;
    Extended e = d;
    for (;;) {
        if ((b.Residual > 0) == (c.Residual > 0)) {
            c = a;
            d = b.Delta - a.Delta;
            e = d;
        }
        if (std::fabs(c.Residual) < std::fabs(b.Residual)) {
            a = b;
            b = c;
            c = a;
        }
        const Extended tol1 = 2 * kEpsilon * std::fabs(b.Delta) + tolerance / 2;
        const Extended half = (c.Delta - b.Delta) / 2;
        if (std::fabs(half) <= tol1 || b.Residual == 0) return Found(b.Delta);
        if (std::fabs(e) >= tol1 && std::fabs(a.Residual) > std::fabs(b.Residual)) {
            // Interpolate: linearly through a and b, or inverse quadratic
            // through a, b and c when they are three distinct points.
            const Extended s = b.Residual / a.Residual;
            Extended p;
            Extended q;
            if (a.Delta == c.Delta) {
                p = 2 * half * s;
                q = 1 - s;
            } else {
                const Extended qa = a.Residual / c.Residual;
                const Extended r = b.Residual / c.Residual;
                p = s * (2 * half * qa * (qa - r) - (b.Delta - a.Delta) * (r - 1));
                q = (qa - 1) * (r - 1) * (s - 1);
            }
            if (p > 0)
                q = -q;
            else
                p = -p;
            // Accept the interpolation only when it stays well inside the
            // bracket and shrinks faster than the step before last;
            // otherwise bisect.
            if (2 * p < std::min(3 * half * q - std::fabs(tol1 * q), std::fabs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = half;
                e = d;
            }
        } else {
            d = half;
            e = d;
        }
        a = b;
        const Extended next = b.Delta + (std::fabs(d) > tol1 ? d : std::copysign(tol1, half));
        b = At(next);
    }
}

// Newton's method on the residual r(delta) = Phi^-1(F_delta(t*)) - Phi^-1(p),
// which is nearly linear in delta, with its slope
// r'(delta) = (dF/ddelta) / phi(Phi^-1(F)) from the same pass over the
// ladder as F. It starts from the normal approximation. Newton's error
// after a step of length s is about C s^2, and C is estimated as the last
// step over the square of the one before; the iteration stops without
// another evaluation once 10 C s^2 is below the tolerance. Nothing comes
// back when the iteration does not contract, when F leaves (0, 1), when
// the ladder does not serve, or when a step leaves the accepted range:
// the bracket and Brent's method take over then.
constexpr Extended kNewtonTolerance = 1e-12L;
constexpr int kNewtonSteps = 8;
constexpr Extended kRootTwoPi = 2.506628274631000502415765284811045253L;

std::optional<NoncentralityRoot> Newton(NoncentralTAtPoint& point, Extended p, int& evaluations) {
    const Extended df = point.Df();
    const Extended tStar = point.T();
    const Extended zP = NormalQuantile(p);
    const Extended spread = std::sqrt(1 + tStar * tStar / (2 * df));
    const Extended tolerance = kNewtonTolerance * spread;
    const Extended limit = LargestNoncentrality();
    Extended delta = std::clamp(tStar * (1 - 1 / (4 * df)) - zP * spread, -limit, limit);
    Extended previous = 0;
    for (int i = 0; i < kNewtonSteps; ++i) {
        NoncentralTAtPoint::Value value;
        if (!point.Evaluate(delta, value)) return std::nullopt;
        ++evaluations;
        if (value.F == p) return NoncentralityRoot{delta, RootPlace::Found, evaluations};
        if (!(value.F > 0 && value.F < 1)) return std::nullopt;
        const Extended z = NormalQuantile(value.F);
        const Extended slope = value.Slope / (std::exp(-z * z / 2) / kRootTwoPi);
        if (!(slope < 0)) return std::nullopt;
        const Extended step = -(z - zP) / slope;
        const Extended next = delta + step;
        if (!std::isfinite(next) || std::fabs(next) >= limit) return std::nullopt;
        const Extended length = std::fabs(step);
        if (i > 0 && length > 0.9L * previous) return std::nullopt;
        const Extended curvature = i > 0 ? length / (previous * previous) : 1;
        if (10 * curvature * length * length <= tolerance)
            return NoncentralityRoot{next, RootPlace::Found, evaluations};
        previous = length;
        delta = next;
    }
    return std::nullopt;
}

}  // namespace

Extended LargestNoncentrality() {
    // The distribution refuses |delta| >= 65536 and delta^2 / 2 above
    // 2147483647; the second bound is the tighter one.
    static const Extended largest = [] {
        Extended delta = std::sqrt(2 * Unbounded_value);
        while (delta * delta / 2 > Unbounded_value || delta >= Non_central_delta_limit)
            delta = std::nextafter(delta, Extended{0});
        return delta;
    }();
    return largest;
}

NoncentralityRoot SolveNoncentrality(tNon_central_t_distribution& distribution, Extended df,
                                     Extended tStar, Extended p) {
    return Search(DistributionEvaluator(distribution, df, tStar), df, tStar, p, kTolerance).Run();
}

NoncentralityRoot SolveNoncentrality(NoncentralTAtPoint& point,
                                     tNon_central_t_distribution& distribution, Extended p) {
    int evaluations = 0;
    if (const auto root = Newton(point, p, evaluations)) return *root;
    return Search(PointEvaluator(point, distribution), point.Df(), point.T(), p, kPointTolerance,
                  evaluations)
        .Run();
}

Extended FindNoncentrality(Extended df, Extended tStar, Extended p) {
    tNon_central_t_distribution distribution(df, 1);
    NoncentralTAtPoint point(df, tStar);
    const NoncentralityRoot root = SolveNoncentrality(point, distribution, p);
    if (root.Place == RootPlace::Found) return root.Delta;
    const std::string statistic = FormatGeneral(tStar, 4);  // "%.4Lg" in any locale
    const Extended bound =
        root.Place == RootPlace::BelowRange ? -Non_central_delta_limit : Non_central_delta_limit;
    throw EAnalysisError(
        "The confidence limits cannot be computed: the case lies too far from the score the "
        "regression equation predicts (the search needed a non-centrality beyond " +
        Real_to_text(bound) + " for the statistic " + statistic +
        "). Check the summary statistics and the case's scores.");
}

#pragma once

// The search behind the confidence limits: the non-centrality delta at
// which the p-quantile of the non-central t distribution with df degrees
// of freedom equals an observed t*. The quantile rises with delta, so this
// is the root of F_delta(t*) = p, where F_delta is the distribution
// function, which falls as delta rises.

#include "distrib.h"
#include "noncentral_t_point.h"

// Where a root lies relative to the non-centralities the distribution
// accepts (|delta| below 65536).
enum class RootPlace {
    Found,       // Delta is the root
    BelowRange,  // the root lies below -Delta (Delta is the largest accepted magnitude)
    AboveRange,  // the root lies above Delta
};

struct NoncentralityRoot {
    Extended Delta = 0;
    RootPlace Place = RootPlace::Found;
    int Evaluations = 0;  // calls of the distribution function
};

// The largest |delta| the non-central t distribution accepts.
Extended LargestNoncentrality();

// Finds the root with the given distribution object, whose degrees of
// freedom are set to df and whose non-centrality the search moves.
//
// The search starts from the normal approximation
//   delta = t* (1 - 1/(4 df)) - z_p sqrt(1 + t*^2 / (2 df)),
// brackets the root by stepping outward from there, and closes in with
// Brent's method (inverse quadratic and linear interpolation, bisection
// whenever a step misbehaves) on Phi^-1(F_delta(t*)) - Phi^-1(p), which
// is close to linear in delta. It stops when the bracket is narrower than
// 1e-10 sqrt(1 + t*^2 / (2 df)), which for ordinary cases is 1e-10 and
// finer than the distribution function itself resolves. When even the
// largest accepted non-centrality leaves F_delta(t*) on the same side of
// p, the root lies beyond the range, and the result says on which side.
NoncentralityRoot SolveNoncentrality(tNon_central_t_distribution& distribution, Extended df,
                                     Extended tStar, Extended p);

// The same root from the ladder at t* (whose degrees of freedom and point
// are df and t*): Newton's method on the residual, with dF/ddelta from the
// same pass as F, from the normal approximation; usually two or three
// evaluations, and a root to about 1e-12 of its spread. Where Newton's
// method does not settle, or the ladder does not serve, the bracket and
// Brent's method above take over, with the ladder where it serves and the
// distribution object (whose degrees of freedom are df) elsewhere.
NoncentralityRoot SolveNoncentrality(NoncentralTAtPoint& point,
                                     tNon_central_t_distribution& distribution, Extended p);

// The root alone, from a ladder and a distribution object of its own. A root beyond
// the accepted range raises EAnalysisError with a message for the user.
Extended FindNoncentrality(Extended df, Extended tStar, Extended p);

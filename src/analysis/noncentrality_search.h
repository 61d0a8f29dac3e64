#pragma once

// The search behind the confidence limits: the non-centrality delta at
// which the p-quantile of the non-central t distribution with df degrees
// of freedom equals an observed t. The p-quantile rises with delta, so the
// bracket [-1, 1] is doubled outward until it holds the root and is then
// bisected to a width below 1e-6.

#include "matrix_handling.h"

// Each step compares the distribution function at t* with p, which is the
// same test as comparing t* with the p-quantile. Returns the middle of the
// final bracket, within 5e-7 of the root. A case so extreme that the root
// lies beyond the non-centralities the distribution accepts raises
// EAnalysisError with a message for the user.
Extended FindNoncentrality(Extended df, Extended tStar, Extended p);

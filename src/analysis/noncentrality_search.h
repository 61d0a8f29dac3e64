#pragma once

// The search behind the confidence limits: the non-centrality delta at
// which the p-quantile of the non-central t distribution with df degrees
// of freedom equals an observed t. The p-quantile rises with delta, so the
// bracket [-1, 1] is doubled outward until it holds the root and is then
// bisected to a width below 1e-6.

#include "matrix_handling.h"

// Returns the middle of the final bracket, within 5e-7 of the root. A
// non-centrality beyond what the distribution accepts raises its
// EArgumentError.
Extended FindNoncentrality(Extended df, Extended tStar, Extended p);

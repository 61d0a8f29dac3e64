#pragma once

// The distribution library: a small class hierarchy of univariate
// probability distributions in 80-bit extended precision, and the numeric
// routines they are built from.
//
//   tF_distribution f(df1, df2);         f.Distribution_function(x);
//   tNon_central_t_distribution d(df, delta);
//   d.Quantile(p); d.Set_parameters(df, delta, 0); d.Density(x);
//
// Argument errors raise EArgumentError; arithmetic faults raise EMathError.

#include "distrib_beta.h"
#include "distrib_chi_square.h"
#include "distrib_errors.h"
#include "distrib_f.h"
#include "distrib_framework.h"
#include "distrib_gamma.h"
#include "distrib_non_central_t.h"
#include "distrib_normal.h"
#include "distrib_numeric.h"
#include "distrib_t.h"

#pragma once

// Numeric helpers of the distribution library: approximate comparison,
// whole-number test, the argument-check scheme, powers, the logarithm of
// the gamma function, the regularized incomplete gamma and beta functions
// and the uniform random generator.
//
// All reals are Extended (80-bit, 64-bit significand). The value
// 2147483647 stands for an unbounded limit throughout the library.
// Note the argument order of the gamma and beta routines: the point x
// comes first, the shape parameters after it.

#include <cstdint>
#include <string>

#include "distrib_errors.h"
#include "extended.h"

// The largest signed 32-bit integer, used as "plus infinity" for limits and
// supports; its negative stands for "minus infinity".
inline constexpr Extended Unbounded_value = 2147483647.0L;

// Tolerance of Approx_equal and of the convergence tests.
inline constexpr Extended Approx_tolerance = 5e-12L;

// State of Random_uniform; the unit starts them at 897183450 and
// 1841323562 and nothing else ever reseeds them.
extern std::int32_t Random_seed_1;
extern std::int32_t Random_seed_2;

// True when |a - b| < 5e-12.
bool Approx_equal(Extended a, Extended b);

// True when |x| < 2147483647 and x is within 5e-12 of the nearest whole
// number (ties rounded to even).
bool Is_integer(Extended x);

// x with the picture "0.############": at least one integer digit, at most
// 12 decimals, trailing zeros and a bare separator dropped. The decimal
// separator is always a full stop, whatever the C locale says.
std::string Real_to_text(Extended x);

// Identifiers of the argument checks. Check_bound chooses its comparison
// by the identifier; Check_failure only passes it on. Parameter i (1 to 3)
// of a distribution has four identifiers, 4 i apart from the next
// parameter's: 1301/1305/1309 "above the lower limit", 1302/1306/1310
// "not below the lower limit", 1303/1307/1311 "below the upper limit" and
// 1304/1308/1312 "a whole number".
constexpr int Check_id_above_lower(int i) {
    return 1297 + 4 * i;
}
constexpr int Check_id_not_below_lower(int i) {
    return 1298 + 4 * i;
}
constexpr int Check_id_below_upper(int i) {
    return 1299 + 4 * i;
}
constexpr int Check_id_whole_number(int i) {
    return 1300 + 4 * i;
}
// A probability given to Quantile, and the point of Incomplete_gamma, must
// not be negative (the "not below" check of the first parameter).
inline constexpr int Check_id_not_negative = Check_id_not_below_lower(1);
// A probability given to Quantile must not exceed 1.
inline constexpr int Check_id_probability_at_most_one = 1315;
// An argument of Incomplete_gamma beyond 2147483647.
inline constexpr int Check_id_gamma_argument_too_large = 1361;
// Mean or variance asked of a distribution that has none.
inline constexpr int Check_id_no_mean = 1362;
inline constexpr int Check_id_no_variance = 1363;

// Raises EArgumentError (with the text registered under message_id, which
// is empty) when failed is true; otherwise returns true.
bool Check_failure(bool failed, int message_id);

// Raises EArgumentError with the message Real_to_text(bound) when the
// comparison that message_id selects fails:
//   1301, 1305, 1309: value > bound     1302, 1306, 1310: value >= bound
//   1303, 1307, 1311: value < bound     1315: value <= bound
// Any other identifier never fails. Returns true otherwise.
bool Check_bound(int message_id, Extended value, Extended bound);

// base^n by binary exponentiation; n = 0 gives 1, negative n gives
// 1/base^|n|.
Extended Integer_power(Extended base, std::int32_t n);

// base^exponent: Integer_power for a whole exponent of magnitude up to
// 2147483647, otherwise exp(exponent * ln(base)).
Extended Real_power(Extended base, Extended exponent);

// Largest 32-bit integer not above x. Raises EMathError when that integer
// does not fit 32 bits.
std::int32_t Floor_integer(Extended x);

// ln(Gamma(x)) for x > 0 by the six-term Lanczos approximation (gamma = 5);
// about 1e-10 relative accuracy.
Extended Log_gamma(Extended x);

// Regularized lower incomplete gamma P(a, x) by its series (at most 100
// terms).
Extended Gamma_series(Extended x, Extended a);

// Regularized upper incomplete gamma Q(a, x) by its continued fraction.
Extended Gamma_fraction(Extended x, Extended a);

// P(a, x) with argument checks: x >= 0 (message "0"), a > 0 (message "0"),
// neither above 2147483647 (empty message).
Extended Incomplete_gamma(Extended x, Extended a);

// Continued fraction of the incomplete beta function.
Extended Beta_fraction(Extended x, Extended a, Extended b);

// Regularized incomplete beta I_x(a, b): 0 for x <= 0, 1 for x >= 1; an
// arithmetic fault inside gives 1. No argument checks.
Extended Incomplete_beta(Extended x, Extended a, Extended b);

// The same function for callers that evaluate many points at fixed shapes:
// the three log-gamma values, Log_gamma(a + b), Log_gamma(a) and
// Log_gamma(b), are passed in. The result is identical to
// Incomplete_beta(x, a, b).
Extended Incomplete_beta(Extended x, Extended a, Extended b, Extended log_gamma_sum,
                         Extended log_gamma_a, Extended log_gamma_b);

// L'Ecuyer's combined multiplicative congruential generator (no shuffle):
// a real in (0, 1).
Extended Random_uniform();

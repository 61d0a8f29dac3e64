#pragma once

// The standard normal distribution function by Romberg-style Simpson
// integration of the normal density: successive extended-trapezoid
// estimates T_j (each halving the step) are combined as
// S_j = (4 T_j - T_(j-1)) / 3 until two Simpson estimates agree to a
// relative 1e-6, for at most 20 steps. Everything is in double precision,
// and the two constants (1/sqrt(2 pi) to eight decimals) are used as
// written, so the results match the established program's digits.

class UserMessages;

// phi(x) = 0.39894228 * exp(-x^2 / 2).
double NormalDensity(double x);

// The two values the trapezoid rule carries from one refinement to the
// next. Each integration owns its own state, so concurrent integrations
// never share anything.
struct TrapezoidState {
    double Estimate = 0;  // T, the latest trapezoid estimate
    long NewPoints = 1;   // m, the number of new points of the next step
};

// The j-th extended trapezoid estimate of the integral of NormalDensity
// over [a, b]; j = 1 starts afresh, every later j must follow j - 1 on the
// same state. Step j > 1 adds 2^(j-2) new midpoints.
double TrapezoidRefine(int j, double a, double b, TrapezoidState& state);

// The integral of NormalDensity from a to b. The first Simpson estimate is
// primed with T_0 := T_1, so S_1 = T_1, and the stop test
// |S_j - S_(j-1)| < 1e-6 |S_(j-1)| is first made after step 2: the result
// always combines at least two trapezoid estimates. When 20 steps pass
// without the test being met, the warning "Too many steps" goes to
// messages and the last estimate is returned. steps, when given, receives
// the number of trapezoid steps taken.
double SimpsonIntegrate(double a, double b, UserMessages& messages, int* steps = nullptr);

// Phi(x) = 0.5 + the integral of NormalDensity from 0 to x (negative for
// negative x).
double NormalCdf(double x, UserMessages& messages);

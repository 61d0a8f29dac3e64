#include "normal_integration.h"

#include <algorithm>
#include <cmath>

#include "user_messages.h"

namespace {

constexpr int kMaximumSteps = 20;
constexpr double kRelativeTolerance = 1e-6;

}  // namespace

double NormalDensity(double x) {
    return 0.39894228 * std::exp((-0.5 * x) * x);
}

double TrapezoidRefine(int j, double a, double b, TrapezoidState& state) {
    if (j == 1) {
        const double atA = NormalDensity(a);
        const double atB = NormalDensity(b);
        state.Estimate = (atB + atA) * ((b - a) * 0.5);
        state.NewPoints = 1;
        return state.Estimate;
    }
    const double m = static_cast<double>(state.NewPoints);
    const double h = (b - a) / m;
    double x = a + 0.5 * h;
    double sum = 0;
    for (long i = 0; i < state.NewPoints; ++i) {
        sum = NormalDensity(x) + sum;
        x = x + h;
    }
    state.Estimate = ((b - a) * (sum / m) + state.Estimate) * 0.5;
    state.NewPoints = 2 * state.NewPoints;
    return state.Estimate;
}

double SimpsonIntegrate(double a, double b, UserMessages& messages, int* steps) {
    TrapezoidState state;
    double s = 1;
    double sPrevious = -1e30;
    double t = 0;
    int j = 1;
    // The test is made before each step on the two latest Simpson
    // estimates; it is waived before step 2 so that S_1 (which is only the
    // trapezoid estimate T_1) can never be returned. With ">=", two equal
    // estimates of 0 never end the loop.
    while (j <= kMaximumSteps &&
           (j <= 2 || std::fabs(s - sPrevious) >= kRelativeTolerance * std::fabs(sPrevious))) {
        sPrevious = s;
        const double tPrevious = t;
        t = TrapezoidRefine(j, a, b, state);
        s = (j == 1) ? t : (4 * t - tPrevious) / 3;
        ++j;
    }
    if (steps != nullptr) *steps = j - 1;
    if (j > kMaximumSteps) messages.ShowWarning("Too many steps");
    return s;
}

double NormalCdf(double x, UserMessages& messages) {
    // Beyond 40 the density is below 1e-347, which no double holds, so the
    // integral to x equals the integral to 40. Integrating over a far wider
    // interval would spread the 2^19 points of the last trapezoid step so
    // thinly that they miss the density's mass and give a nonsense value
    // (a case with an absurd predictor score reaches such arguments).
    constexpr double kIntegrationLimit = 40.0;
    const double upper = std::clamp(x, -kIntegrationLimit, kIntegrationLimit);
    return 0.5 + SimpsonIntegrate(0, upper, messages);
}

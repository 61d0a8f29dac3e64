// Tests of the normal distribution function by Simpson integration.
// References: Boost.Math's normal distribution for Phi and phi, the
// composite trapezoid rule evaluated directly for the trapezoid steps, and
// the stopping rule's own arithmetic for the step counts.

#include "normal_integration.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <cmath>

#include "recording_messages.h"

namespace {

using Kind = RecordingMessages::Kind;

// Composite trapezoid rule with `intervals` equal intervals, written out
// directly (an independent route to the j-th refinement, which has
// 2^(j-1) intervals).
double DirectTrapezoid(double a, double b, long intervals) {
    const double h = (b - a) / static_cast<double>(intervals);
    double sum = (NormalDensity(a) + NormalDensity(b)) / 2;
    for (long i = 1; i < intervals; ++i) sum += NormalDensity(a + static_cast<double>(i) * h);
    return sum * h;
}

TEST(NormalDensity, IsThePhiWithItsEightDecimalConstant) {
    // 0.39894228 differs from 1/sqrt(2 pi) by 4.0e-10, a relative 1.0e-9.
    const boost::math::normal_distribution<double> standard;
    for (double x : {0.0, 0.5, -1.0, 1.96, -3.5, 8.0}) {
        const double reference = boost::math::pdf(standard, x);
        EXPECT_NEAR(NormalDensity(x), reference, 1.1e-9 * reference) << x;
    }
    EXPECT_EQ(NormalDensity(0.0), 0.39894228);
}

TEST(TrapezoidRefine, EachStepHalvesTheIntervals) {
    struct Case {
        double a, b;
    };
    const Case cases[] = {{0.0, 1.0}, {0.0, -2.5}, {-1.0, 3.0}};
    for (const auto& c : cases) {
        TrapezoidState state;
        for (int j = 1; j <= 12; ++j) {
            const double t = TrapezoidRefine(j, c.a, c.b, state);
            const long intervals = 1L << (j - 1);
            EXPECT_NEAR(t, DirectTrapezoid(c.a, c.b, intervals), 1e-14)
                << "[" << c.a << ", " << c.b << "] step " << j;
            EXPECT_EQ(state.NewPoints, j == 1 ? 1 : intervals) << "step " << j;
        }
    }
}

TEST(TrapezoidRefine, StartsAfreshOnStepOne) {
    // A state left over from another interval must not leak into step 1.
    TrapezoidState state;
    for (int j = 1; j <= 5; ++j) TrapezoidRefine(j, 0.0, 4.0, state);
    EXPECT_DOUBLE_EQ(TrapezoidRefine(1, 0.0, 1.0, state), DirectTrapezoid(0.0, 1.0, 1));
    EXPECT_EQ(state.NewPoints, 1);
}

TEST(NormalCdf, AgreesWithBoostAcrossTheRange) {
    // The stop rule leaves an error far below 1e-6 relative on the integral
    // (the last Simpson step changes the estimate by less than that and
    // the error falls 16-fold per step); the density constant adds at most
    // 2e-10. Tolerance 1e-7 absolute.
    const boost::math::normal_distribution<double> standard;
    RecordingMessages messages;
    for (double x : {-8.0, -6.0, -3.0, -1.959963984540054, -1.0, -0.3, 0.01, 0.25, 1.0, 1.645, 2.0,
                     3.7, 5.0, 7.5}) {
        EXPECT_NEAR(NormalCdf(x, messages), boost::math::cdf(standard, x), 1e-7) << x;
    }
    EXPECT_TRUE(messages.entries.empty());
}

TEST(NormalCdf, FarTailsGiveTheLimitsWithoutWarning) {
    // Arguments far beyond 40 (a case with an absurd predictor score) must
    // give the tail values, not a thinly sampled integral: before the
    // integral was limited to 40, -1e6 gave 0.08 and -1e10 gave -2536,
    // each after a "Too many steps" warning. The far-tail value is 5.03e-10
    // rather than 0 because the density's eight-decimal constant makes the
    // whole integral 1 - 1.006e-9 (tolerance 1e-12).
    RecordingMessages messages;
    const double farTail = NormalCdf(-40.0, messages);
    EXPECT_NEAR(farTail, 5.0312e-10, 1e-12);
    for (double x : {-1e3, -1e5, -1e6, -1e10, -1e300}) {
        EXPECT_EQ(NormalCdf(x, messages), farTail) << x;
        EXPECT_EQ(NormalCdf(-x, messages), 1.0 - farTail) << -x;
    }
    EXPECT_TRUE(messages.entries.empty());
}

TEST(NormalCdf, AtZeroRunsAllTwentyStepsAndWarns) {
    // Every estimate is 0 and 0 >= 1e-6 * 0 keeps the loop going to the end.
    RecordingMessages messages;
    int steps = 0;
    EXPECT_EQ(SimpsonIntegrate(0.0, 0.0, messages, &steps), 0.0);
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(NormalCdf(0.0, messages), 0.5);
    const RecordingMessages::Entry warning{Kind::Warning, "Too many steps"};
    EXPECT_EQ(messages.entries, (std::vector<RecordingMessages::Entry>{warning, warning}));
}

TEST(SimpsonIntegrate, StopsAtTheFirstTwoEstimatesThatAgree) {
    RecordingMessages messages;
    for (double b : {0.5, 1.96, -2.0, 4.0}) {
        int steps = 0;
        const double s = SimpsonIntegrate(0.0, b, messages, &steps);
        ASSERT_GE(steps, 2) << b;
        ASSERT_LT(steps, 20) << b;
        // Rebuild the Simpson estimates from the trapezoid steps and check
        // that the run stopped exactly at the first agreement after step 2.
        TrapezoidState state;
        double previousT = 0;
        double previousS = 0;
        for (int j = 1; j <= steps; ++j) {
            const double t = TrapezoidRefine(j, 0.0, b, state);
            const double sj = (j == 1) ? t : (4 * t - previousT) / 3;
            if (j >= 2) {
                const bool agreed = std::fabs(sj - previousS) < 1e-6 * std::fabs(previousS);
                EXPECT_EQ(agreed, j == steps) << "b = " << b << ", step " << j;
            }
            previousT = t;
            previousS = sj;
        }
        EXPECT_EQ(s, previousS) << b;
    }
    EXPECT_TRUE(messages.entries.empty());
}

TEST(SimpsonIntegrate, NeverReturnsTheBareFirstTrapezoidEstimate) {
    // Where the first trapezoid estimate T_1 = (phi(0) + phi(b)) b / 2 lies
    // within 1e-6 of the starting value 1 (b near 5.013), a first test of
    // S_1 = T_1 against 1 would stop at once and give about 1 instead of
    // Phi(b) - 1/2 = 0.4999997. Find that b by bisection on T_1 - 1
    // (increasing on [4.5, 5.5]).
    double lo = 4.5;
    double hi = 5.5;
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2;
        TrapezoidState state;
        (TrapezoidRefine(1, 0.0, mid, state) < 1.0 ? lo : hi) = mid;
    }
    TrapezoidState state;
    ASSERT_NEAR(TrapezoidRefine(1, 0.0, lo, state), 1.0, 1e-12);

    RecordingMessages messages;
    int steps = 0;
    const double s = SimpsonIntegrate(0.0, lo, messages, &steps);
    const boost::math::normal_distribution<double> standard;
    EXPECT_NEAR(s, boost::math::cdf(standard, lo) - 0.5, 1e-7);
    EXPECT_GE(steps, 2);
}

}  // namespace

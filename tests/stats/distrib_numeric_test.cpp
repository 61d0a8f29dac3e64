// Tests of the numeric helpers of the distribution library. References:
// hand-derived values, the C library's lgammal, and Boost.Math
// (gamma_p, ibeta), each with its tolerance and the reason for it.

#include "distrib_numeric.h"

#include <gtest/gtest.h>

#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>

#include "distrib_test_support.h"

namespace {

using LD = long double;

// ---------------------------------------------------------------------------
// Approx_equal and Is_integer

struct Compare_case {
    LD a;
    LD b;
    bool equal;
};

TEST(Approx_equal, ToleranceIsFiveTimesTenToTheMinusTwelveExclusive) {
    const Compare_case cases[] = {
        {1, 1 + 4e-12L, true},       {1, 1 + 6e-12L, false}, {1 + 6e-12L, 1, false},
        {0, -4.9e-12L, true},        {0, 5.1e-12L, false},   {-3, -3, true},
        {1e6L, 1e6L + 1e-7L, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Approx_equal(c.a, c.b), c.equal) << c.a << " vs " << c.b;
    }
}

struct Integer_case {
    LD x;
    bool whole;
};

TEST(Is_integer, WholeWithinToleranceAndBelowTheUnboundedValue) {
    const Integer_case cases[] = {
        {3 + 1e-13L, true},
        {3 - 1e-13L, true},
        {2.5L, false},
        {-7, true},
        {0, true},
        {3 + 1e-11L, false},
        {3e9L, false},  // |x| >= 2147483647
        {2147483647.0L, false},
        {2147483646.0L, true},
        {-2147483646.0L, true},
        {std::numeric_limits<LD>::quiet_NaN(), false},
        {std::numeric_limits<LD>::infinity(), false},
    };
    for (const auto& c : cases) EXPECT_EQ(Is_integer(c.x), c.whole) << c.x;
}

// ---------------------------------------------------------------------------
// Real_to_text

struct Text_case {
    LD x;
    const char* text;
};

const Text_case Text_cases[] = {
    {0, "0"},
    {2147483647.0L, "2147483647"},
    {-2147483647.0L, "-2147483647"},
    {0.5L, "0.5"},
    {1, "1"},
    {-0.25L, "-0.25"},
    {65536, "65536"},
    {1.0L / 3, "0.333333333333"},    // 12 decimals at most
    {2.0L / 3, "0.666666666667"},    // rounded, not truncated
    {1e-13L, "0"},                   // rounds away entirely
    {-1e-13L, "0"},                  // no sign on a zero
    {123.4500000000001L, "123.45"},  // trailing zeros dropped
};

TEST(Real_to_text, PictureWithAtMostTwelveDecimals) {
    for (const auto& c : Text_cases) EXPECT_EQ(Real_to_text(c.x), c.text) << c.text;
}

TEST(Real_to_text, KeepsTheFullStopUnderACommaLocale) {
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 missing";
    const std::locale saved_global = std::locale::global(std::locale("de_DE.UTF-8"));
    for (const auto& c : Text_cases) EXPECT_EQ(Real_to_text(c.x), c.text) << c.text;
    std::locale::global(saved_global);
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(Real_to_text, RefusesValuesThatAreNotFinite) {
    EXPECT_THROW(Real_to_text(std::numeric_limits<LD>::infinity()), EMathError);
    EXPECT_THROW(Real_to_text(std::numeric_limits<LD>::quiet_NaN()), EMathError);
}

// ---------------------------------------------------------------------------
// The argument-check scheme

struct Bound_case {
    int id;
    LD value;
    LD bound;
    bool fails;
};

TEST(Check_bound, EachIdentifierSelectsItsComparison) {
    const Bound_case cases[] = {
        // value must exceed the bound
        {1301, 0, 0, true},
        {1305, -1, 0, true},
        {1309, 1e-300L, 0, false},
        // value must not be below the bound
        {1302, 0, 0, false},
        {1306, -1e-300L, 0, true},
        {1310, 1, 1, false},
        // value must stay below the bound
        {1303, 2147483647.0L, 2147483647.0L, true},
        {1307, 5, 2147483647.0L, false},
        {1311, 3, 2, true},
        // value must not exceed the bound
        {1315, 1, 1, false},
        {1315, 1.1L, 1, true},
        // unknown identifiers never fail
        {1300, -5, 0, false},
        {1304, -5, 0, false},
        {1361, 1e20L, 0, false},
        {0, 1, 2, false},
    };
    for (const auto& c : cases) {
        if (c.fails) {
            EXPECT_THROW(Check_bound(c.id, c.value, c.bound), EArgumentError) << c.id;
        } else {
            EXPECT_TRUE(Check_bound(c.id, c.value, c.bound)) << c.id;
        }
    }
}

struct Message_case {
    int id;
    LD value;
    LD bound;
    const char* message;
};

TEST(Check_bound, MessageIsTheBoundAlone) {
    const Message_case cases[] = {
        {1301, 0, 0, "0"},
        {1315, 1.1L, 1, "1"},
        {1303, 3e9L, 2147483647.0L, "2147483647"},
        {1301, -2147483647.0L, -2147483647.0L, "-2147483647"},
        {1302, -1, 0.5L, "0.5"},
    };
    for (const auto& c : cases) {
        try {
            Check_bound(c.id, c.value, c.bound);
            ADD_FAILURE() << "no error for " << c.id;
        } catch (const EArgumentError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(Check_failure, RaisesWithAnEmptyMessageOnlyWhenFailed) {
    EXPECT_TRUE(Check_failure(false, 1362));
    try {
        Check_failure(true, 1363);
        ADD_FAILURE() << "no error";
    } catch (const EArgumentError& e) {
        EXPECT_STREQ(e.what(), "");
    }
}

// ---------------------------------------------------------------------------
// Powers and floor

struct Power_case {
    LD base;
    std::int32_t n;
    LD expected;  // exact in binary
};

TEST(Integer_power, BinaryExponentiation) {
    const Power_case cases[] = {
        {2, -3, 0.125L},
        {2, 0, 1},
        {0, 0, 1},
        {3, 5, 243},
        {-2, 3, -8},
        {-2, 4, 16},
        {0.5L, 10, 1.0L / 1024},
        {2, 62, 4611686018427387904.0L},
        {1, std::numeric_limits<std::int32_t>::min(), 1},  // |n| = 2^31 does not overflow
        {-1, std::numeric_limits<std::int32_t>::max(), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Integer_power(c.base, c.n), c.expected) << c.base << "^" << c.n;
}

TEST(Integer_power, OverflowAndDivisionByZeroRaise) {
    EXPECT_THROW(Integer_power(10, 5000), EMathError);   // 1e5000 exceeds the extended range
    EXPECT_THROW(Integer_power(0, -1), EMathError);      // 1/0
    EXPECT_THROW(Integer_power(10, -5000), EMathError);  // 1/(overflowed power)
}

TEST(Real_power, WholeExponentsUseIntegerPowerOthersTheExponential) {
    EXPECT_EQ(Real_power(0, 2), 0);
    EXPECT_EQ(Real_power(0, 0.5L), 0);
    EXPECT_EQ(Real_power(0, 0), 1);
    EXPECT_EQ(Real_power(-5, 0), 1);
    // A whole exponent: exactly the binary power, negative bases allowed.
    EXPECT_EQ(Real_power(-2, 3), -8);
    EXPECT_EQ(Real_power(1.1L, 7), Integer_power(1.1L, 7));
    // 8^(1/3) by exp(ln 8 / 3): 2 within a few units in the last place of
    // the extended format (5e-18 relative, about 50 ulps).
    EXPECT_LD_NEAR(Real_power(8, 1.0L / 3), 2, 1e-17L);
    EXPECT_EQ(Real_power(8, 1.0L / 3), std::exp(std::log(8.0L) / 3));
    // 2^2147483648 has a whole exponent above the 32-bit range: exponential
    // form, which overflows.
    EXPECT_THROW(Real_power(2, 2147483648.0L), EMathError);
}

TEST(Real_power, FaultsRaiseInsteadOfReturningNan) {
    EXPECT_THROW(Real_power(-8, 1.0L / 3), EMathError);  // ln of a negative number
    EXPECT_THROW(Real_power(0, -0.5L), EMathError);      // ln 0
    EXPECT_THROW(Real_power(0, -2), EMathError);         // 1/0
    EXPECT_THROW(Real_power(1e10L, 1e4L), EMathError);   // overflow
    EXPECT_EQ(Real_power(1e-10L, 1e4L), 0);              // underflow is not a fault
}

struct Floor_case {
    LD x;
    std::int32_t expected;
};

TEST(Floor_integer, LargestIntegerNotAbove) {
    const Floor_case cases[] = {
        {-2.5L, -3},
        {2.5L, 2},
        {-3, -3},
        {0, 0},
        {-1e-30L, -1},
        {0.999999L, 0},
        {2147483647.0L, 2147483647},
        {2147483647.5L, 2147483647},
        {-2147483648.0L, std::numeric_limits<std::int32_t>::min()},
    };
    for (const auto& c : cases) EXPECT_EQ(Floor_integer(c.x), c.expected) << c.x;
}

TEST(Floor_integer, OutOfRangeRaisesInsteadOfConverting) {
    const LD cases[] = {2147483648.0L,
                        -2147483648.5L,
                        1e30L,
                        -1e30L,
                        std::numeric_limits<LD>::quiet_NaN(),
                        std::numeric_limits<LD>::infinity()};
    for (const LD x : cases) EXPECT_THROW(Floor_integer(x), EMathError) << x;
}

// ---------------------------------------------------------------------------
// Log_gamma

TEST(Log_gamma, SixTermLanczosAgreesWithLgammaToItsDesignAccuracy) {
    // Reference: lgammal of the C library (accurate to a few ulps). The
    // six-term Lanczos series is good to about 2e-10 in Gamma itself, so
    // the tolerance is 2e-10 absolute plus 1e-15 relative (for large x,
    // where ln Gamma is large and its rounding dominates).
    const LD xs[] = {1e-6L, 0.01L, 0.3L, 0.5L, 1, 1.5L, 2, 3.7L, 10, 55.5L, 500, 1e4L, 1e7L, 2e9L};
    for (const LD x : xs) {
        const LD reference = lgammal(x);
        EXPECT_LD_NEAR(Log_gamma(x), reference, 2e-10L + 1e-15L * std::fabs(reference)) << x;
    }
}

TEST(Log_gamma, ExactAnchors) {
    // ln Gamma(1) = ln Gamma(2) = 0 and ln Gamma(1/2) = ln sqrt(pi), to the
    // approximation's accuracy (2e-10).
    EXPECT_LD_NEAR(Log_gamma(1), 0, 2e-10L);
    EXPECT_LD_NEAR(Log_gamma(2), 0, 2e-10L);
    EXPECT_LD_NEAR(Log_gamma(0.5L), 0.5L * std::log(3.14159265358979323846L), 2e-10L);
}

TEST(Log_gamma, ArgumentsThatMeetAFaultRaise) {
    EXPECT_THROW(Log_gamma(0), EMathError);   // 76.18 / 0 in the first term
    EXPECT_THROW(Log_gamma(-5), EMathError);  // ln of a negative t
    EXPECT_THROW(Log_gamma(std::numeric_limits<LD>::quiet_NaN()), EMathError);
}

// ---------------------------------------------------------------------------
// Incomplete gamma

TEST(Log_gamma_precise, AgreesWithBoostToTheFormatsPrecision) {
    // Boost's lgamma in long double. Tolerance 2e-17 absolute plus a few
    // units in the last place: below 32 the recurrence subtracts the
    // logarithm of a product of about 80 from a log-gamma of about 80.
    for (const LD x : {1e-10L, 0.1L, 0.5L, 1.0L, 1.5L, 2.0L, 2.5L, 7.25L, 31.9L, 32.0L, 33.5L,
                       1000.5L, 1e6L, 4.5e8L, 2.1e9L}) {
        const LD expected = boost::math::lgamma(x);
        EXPECT_LD_NEAR(Log_gamma_precise(x), expected, 2e-17L + 8e-19L * std::fabs(expected))
            << static_cast<double>(x);
    }
}

TEST(Log_gamma_difference, AgreesWithAHighPrecisionReferenceWithoutCancellation) {
    // ln Gamma(z + h) - ln Gamma(z), from mpmath 1.3 at 40 significant
    // digits (loggamma). At z = 2e9 the two log-gammas are 4e10 and their
    // own rounding alone is 4e-9; the difference is good to 2e-17 absolute
    // plus a relative 1e-18.
    struct Case {
        LD z, h, expected;
    };
    for (const Case c : {Case{0.5L, 0.5L, -0.5723649429247000870717137L},
                         Case{3L, 0.5L, 0.5078264217871289153987898L},
                         Case{58L, 0.5L, 2.028066359551106267500915L},
                         Case{500000L, 0.5L, 6.561181438702164397387025L},
                         Case{2.5L, 1000L, 5922.207002287334230568118L},
                         Case{30L, 2.5L, 8.564146446446352631576914L},
                         Case{4.5e8L, 58L, 1155.63597583559427051655L},
                         Case{2.1e9L, 0.5L, 10.73260159077837042479846L},
                         Case{2.1e9L, 500000L, 10732661.10980483504184701L},
                         Case{1e7L, 1e9L, 19779367370.66043156684753L}}) {
        EXPECT_LD_NEAR(Log_gamma_difference(c.z, c.h), c.expected,
                       2e-17L + 1e-18L * std::fabs(c.expected))
            << static_cast<double>(c.z) << " " << static_cast<double>(c.h);
    }
}

TEST(Incomplete_gamma, AgreesWithBoostOnBothBranches) {
    // Reference: boost::math::gamma_p<long double>. Tolerance 1e-10
    // absolute: the prefactor exp(a ln x - x - Log_gamma(a)) carries the
    // Lanczos error (about 2e-10 relative in Gamma), scaled by values of
    // at most 1. Shapes stay at or below 200: the series is cut at 100
    // terms, which loses accuracy for larger shapes near x = a (see below).
    const LD shapes[] = {0.05L, 0.5L, 1, 2.5L, 10, 57.3L, 200};
    const LD ratios[] = {1e-6L, 0.01L, 0.3L, 0.8L, 0.99L, 1.0L, 1.01L, 1.2L, 2, 5, 30};
    for (const LD a : shapes) {
        for (const LD r : ratios) {
            const LD x = a * r;  // both sides of the x < a + 1 switch
            EXPECT_LD_NEAR(Incomplete_gamma(x, a), boost::math::gamma_p(a, x), 1e-10L)
                << "a=" << a << " x=" << x;
        }
    }
}

TEST(Incomplete_gamma, SeriesCutAtOneHundredTermsLosesAccuracyForLargeShapes) {
    // The series has no more than 100 terms (a limit of the algorithm):
    // below x = a + 1 it converges after about 4 sqrt(a) terms, so from
    // a shape of a few hundred the result near the mean falls short.
    // Measured against Boost: 2.3e-8 at a = 300, 7.8e-6 at a = 500.
    EXPECT_LD_NEAR(Incomplete_gamma(300.9L, 300), boost::math::gamma_p(300.0L, 300.9L), 1e-7L);
    EXPECT_LD_NEAR(Incomplete_gamma(500.9L, 500), boost::math::gamma_p(500.0L, 500.9L), 2e-5L);
    EXPECT_GT(std::fabs(Incomplete_gamma(500.9L, 500) - boost::math::gamma_p(500.0L, 500.9L)),
              1e-7L);
}

TEST(Incomplete_gamma, SmallShapesNearZeroAreNotRoundedToZero) {
    // P(1/2, x) = erf(sqrt(x)); at x = 1e-12 that is 1.128e-6, far from 0.
    // Reference: Boost gamma_p, tolerance 1e-15 relative to the value.
    const LD xs[] = {1e-20L, 1e-12L, 4.9e-12L};
    for (const LD x : xs) {
        const LD reference = boost::math::gamma_p(0.5L, x);
        EXPECT_LD_NEAR(Incomplete_gamma(x, 0.5L), reference, 1e-10L * reference) << x;
    }
    // Shapes of 1 and above keep the shortcut: P(1, x) = 1 - exp(-x) < 5e-12.
    EXPECT_EQ(Incomplete_gamma(4e-12L, 1), 0);
    EXPECT_EQ(Incomplete_gamma(0, 0.5L), 0);
}

struct Gamma_error_case {
    LD x;
    LD a;
    const char* message;
};

TEST(Incomplete_gamma, ArgumentChecksInOrderWithTheirMessages) {
    const Gamma_error_case cases[] = {
        {-1, 2, "0"},            // x below 0
        {-1, -1, "0"},           // x checked first
        {2147483648.0L, 2, ""},  // x above 2147483647
        {1, 0, "0"},             // a not above 0
        {1, 2147483648.0L, ""},  // a above 2147483647
    };
    for (const auto& c : cases) {
        try {
            Incomplete_gamma(c.x, c.a);
            ADD_FAILURE() << "no error for x=" << c.x << " a=" << c.a;
        } catch (const EArgumentError& e) {
            EXPECT_STREQ(e.what(), c.message) << "x=" << c.x << " a=" << c.a;
        }
    }
    EXPECT_EQ(Incomplete_gamma(0, 3), 0);
    EXPECT_NO_THROW(Incomplete_gamma(2147483647.0L, 2147483647.0L - 1));
}

TEST(Gamma_series_and_fraction, AreTheTwoHalvesOfOne) {
    // P + Q = 1 where both converge (x near a + 1, shape 3). Tolerance 1e-10:
    // both carry the Lanczos prefactor error.
    for (const LD x : {2.0L, 4.0L, 6.0L}) {
        EXPECT_LD_NEAR(Gamma_series(x, 3) + Gamma_fraction(x, 3), 1, 1e-10L) << x;
    }
    EXPECT_EQ(Gamma_series(1e-13L, 2), 0);  // within 5e-12 of 0, shape >= 1
}

// ---------------------------------------------------------------------------
// Incomplete beta

TEST(Incomplete_beta, AgreesWithBoostOnBothSidesOfTheSwitch) {
    // Reference: boost::math::ibeta<long double>. Tolerance 2e-10
    // absolute: three Lanczos log-gammas enter the prefactor.
    const LD shapes[] = {0.1L, 0.5L, 0.9L, 1, 1.5L, 4, 30, 250};
    const LD xs[] = {1e-8L, 0.01L, 0.2L, 0.5L, 0.7L, 0.95L, 0.999999L};
    for (const LD a : shapes) {
        for (const LD b : shapes) {
            for (const LD x : xs) {
                EXPECT_LD_NEAR(Incomplete_beta(x, a, b), boost::math::ibeta(a, b, x), 2e-10L)
                    << "x=" << x << " a=" << a << " b=" << b;
            }
        }
    }
}

TEST(Incomplete_beta, EndsAndFaults) {
    const LD shapes[] = {0.2L, 1, 7};
    for (const LD a : shapes) {
        for (const LD b : shapes) {
            EXPECT_EQ(Incomplete_beta(0, a, b), 0);
            EXPECT_EQ(Incomplete_beta(-0.5L, a, b), 0);
            EXPECT_EQ(Incomplete_beta(1, a, b), 1);
            EXPECT_EQ(Incomplete_beta(1.5L, a, b), 1);
        }
    }
    // An arithmetic fault inside gives 1: a shape of 0 divides by zero in
    // Log_gamma, a negative one takes the log of a negative number.
    EXPECT_EQ(Incomplete_beta(0.5L, 0, 2), 1);
    EXPECT_EQ(Incomplete_beta(0.5L, 2, -7), 1);
    EXPECT_EQ(Incomplete_beta(0.5L, std::numeric_limits<LD>::quiet_NaN(), 2), 1);
}

TEST(Incomplete_beta, ShapeLogGammasPassedInGiveTheSameResult) {
    // The variant for fixed shapes must be bit-for-bit the plain routine.
    const LD shapes[] = {0.5L, 3, 58};
    for (const LD a : shapes) {
        for (const LD b : shapes) {
            for (const LD x : {0.1L, 0.6L, 0.99L}) {
                EXPECT_EQ(Incomplete_beta(x, a, b, Log_gamma(a + b), Log_gamma(a), Log_gamma(b)),
                          Incomplete_beta(x, a, b));
            }
        }
    }
}

TEST(Beta_fraction, DivisionByZeroRaisesOutsideTheIncompleteBeta) {
    // x = (a + 1)/(a + b) makes bz = 0 and the first bpp = 0 with b = 1,
    // a = 1: 1 - 2x/2 = 0 at x = 1, then d * bz = 0.
    EXPECT_THROW(Beta_fraction(1, 1, 1), EMathError);
}

}  // namespace

namespace {

TEST(Random_uniform, SchrageStepsEqualExactModularArithmetic) {
    // Reference: the two multiplicative generators in exact 64-bit
    // arithmetic, s := a s mod m, combined as z = s1 - s2 (+ 2147483562 when
    // below 1). Schrage's decomposition must give the same seeds for a long
    // run; every value must lie in (0, 1).
    const std::int32_t saved_1 = Random_seed_1;
    const std::int32_t saved_2 = Random_seed_2;
    Random_seed_1 = 897183450;
    Random_seed_2 = 1841323562;
    std::int64_t s1 = 897183450;
    std::int64_t s2 = 1841323562;
    for (int i = 0; i < 200000; ++i) {
        s1 = 40014 * s1 % 2147483563;
        s2 = 40692 * s2 % 2147483399;
        std::int64_t z = s1 - s2;
        if (z < 1) z += 2147483562;
        const long double u = Random_uniform();
        ASSERT_EQ(Random_seed_1, s1) << "draw " << i;
        ASSERT_EQ(Random_seed_2, s2) << "draw " << i;
        ASSERT_EQ(u, static_cast<long double>(z) * 4.656613e-10L);
        ASSERT_GT(u, 0);
        ASSERT_LT(u, 1);
    }
    Random_seed_1 = saved_1;
    Random_seed_2 = saved_2;
}

}  // namespace

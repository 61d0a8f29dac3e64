#pragma once

// A random number generator whose every output is the same on every
// platform, compiler and standard library, for simulations whose results a
// report prints and a test compares: xoshiro256** (Blackman and Vigna,
// "Scrambled linear pseudorandom number generators", 2021), seeded through
// splitmix64 as its authors advise, and standard normal variates by the
// ziggurat method of Marsaglia and Tsang (2000) with 256 layers, in the
// double-precision form that uses one 64-bit word for the layer and the
// abscissa (as Doornik 2005 advises, so that layer and value are
// independent). The ziggurat's tables and its rare exact tests use a
// logarithm and an exponential of our own, made of operations that IEEE
// 754 rounds exactly (+, -, *, /, sqrt) and of frexp and ldexp, so that no
// libm difference can change a variate. (std::normal_distribution is not
// specified exactly and differs between libstdc++, libc++ and MSVC.)

#include <array>
#include <cstdint>

class PortableRandom {
public:
    explicit PortableRandom(std::uint64_t seed);

    // The next 64 random bits.
    std::uint64_t Next();

    // A uniform variate in (-1, 1), an odd multiple of 2^-52.
    double UniformSigned();
    // A uniform variate in (0, 1), an odd multiple of 2^-53.
    double UniformOpen();

    // A standard normal variate.
    double Normal();

    struct ZigguratTables;  // shared by every generator of the process

private:
    double NormalTail(double u);

    const ZigguratTables* tables_;
    std::uint64_t state_[4];
};

// The natural logarithm of x (a finite, normal, positive double) from
// exact operations only: x = m 2^e with m in [sqrt(1/2), sqrt(2)), and
// log m = 2 atanh((m - 1) / (m + 1)) by its series to 12 terms (the
// remainder below 1e-18 of the value). Within a few units of the last
// place of std::log; unlike it, the same on every platform.
double PortableLog(double x);

// e^x for x from -700 to 700, from exact operations only: x = k ln 2 + r
// with |r| <= ln 2 / 2, e^r by its Taylor series to 16 terms, times 2^k.
// Within a few units of the last place of std::exp.
double PortableExp(double x);

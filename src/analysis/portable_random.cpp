#include "portable_random.h"

#include <cmath>

namespace {

std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

// splitmix64 (Steele, Lea and Flood 2014), the seeding generator that the
// authors of xoshiro recommend: any seed, 0 included, gives a state that
// is not all zeros.
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// ln 2 in two parts (fdlibm's), so that k ln 2 is exact in its high part
// for every exponent of a double.
constexpr double kLn2High = 6.93147180369123816490e-01;
constexpr double kLn2Low = 1.90821492927058770002e-10;
constexpr double kSqrtHalf = 0.70710678118654752440;

// The ziggurat for the normal density f(x) = exp(-x^2 / 2) with 256
// layers of equal area V: R is where the base layer's rectangle ends (the
// tail beyond it belongs to the base layer), from Marsaglia and Tsang's
// equations for 256 layers.
constexpr int kLayers = 256;
constexpr double kZigguratR = 3.6541528853610088;
constexpr double kZigguratV = 0.00492867323399;

double Density(double x) {
    return PortableExp(-0.5 * x * x);
}

}  // namespace

// X[0] = V / f(R) (the base layer's width, its tail counted in), X[1] =
// R, X[i + 1] = f^-1(V / X[i] + f(X[i])), X[256] = 0; F[i] = f(X[i]).
struct PortableRandom::ZigguratTables {
    std::array<double, kLayers + 1> X{};
    std::array<double, kLayers + 1> F{};

    ZigguratTables() {
        X[0] = kZigguratV / Density(kZigguratR);
        X[1] = kZigguratR;
        for (int i = 2; i < kLayers; ++i) {
            const double level = kZigguratV / X[i - 1] + Density(X[i - 1]);
            // The top layer's level reaches 1 within the rounding of V.
            X[i] = level < 1 ? std::sqrt(-2 * PortableLog(level)) : 0;
        }
        X[kLayers] = 0;
        for (int i = 0; i <= kLayers; ++i) F[i] = Density(X[i]);
    }
};

namespace {

const PortableRandom::ZigguratTables& Tables() {
    static const PortableRandom::ZigguratTables tables;  // built once, on first use
    return tables;
}

}  // namespace

PortableRandom::PortableRandom(std::uint64_t seed) : tables_(&Tables()) {
    for (std::uint64_t& word : state_) word = SplitMix64(seed);
}

std::uint64_t PortableRandom::Next() {
    // xoshiro256**
    const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

double PortableRandom::UniformSigned() {
    // The top 52 bits k give (k + 1/2) 2^-51 - 1: symmetric about 0, never
    // 0 or an end.
    return (static_cast<double>(Next() >> 12) + 0.5) * 0x1.0p-51 - 1.0;
}

double PortableRandom::UniformOpen() {
    return (static_cast<double>(Next() >> 11) + 0.5) * 0x1.0p-53;
}

double PortableRandom::Normal() {
    const ZigguratTables& t = *tables_;
    for (;;) {
        const std::uint64_t bits = Next();
        // The low 8 bits choose the layer, the top 52 the abscissa.
        const int i = static_cast<int>(bits & 0xFF);
        const double u = (static_cast<double>(bits >> 12) + 0.5) * 0x1.0p-51 - 1.0;
        const double x = u * t.X[i];
        // Within the part of the layer under the curve at every height:
        // accepted at once (about 99% of draws).
        if (std::fabs(x) < t.X[i + 1]) return x;
        if (i == 0) return NormalTail(u);
        // In the wedge: accepted when a point uniform in the layer's height
        // lies under the curve.
        if (t.F[i + 1] + (t.F[i] - t.F[i + 1]) * UniformOpen() < Density(x)) return x;
    }
}

double PortableRandom::NormalTail(double u) {
    // Marsaglia's method for the tail beyond R: x = -ln(U1) / R is
    // accepted when -2 ln(U2) >= x^2.
    double x = 0;
    double y = 0;
    do {
        x = -PortableLog(UniformOpen()) / kZigguratR;
        y = -PortableLog(UniformOpen());
    } while (2 * y < x * x);
    return u < 0 ? -(kZigguratR + x) : kZigguratR + x;
}

double PortableLog(double x) {
    int e = 0;
    double m = std::frexp(x, &e);  // x = m 2^e, m in [0.5, 1); exact
    if (m < kSqrtHalf) {
        m *= 2;
        --e;
    }
    // |t| <= 0.1716, t^2 <= 0.0295: 2 t (1 + t^2/3 + ... + t^22/23).
    const double t = (m - 1) / (m + 1);
    const double t2 = t * t;
    static constexpr double kInverseOdd[] = {1.0 / 23, 1.0 / 21, 1.0 / 19, 1.0 / 17,
                                             1.0 / 15, 1.0 / 13, 1.0 / 11, 1.0 / 9,
                                             1.0 / 7,  1.0 / 5,  1.0 / 3,  1.0};
    double series = 0;
    for (double c : kInverseOdd) series = series * t2 + c;
    const double de = static_cast<double>(e);
    return de * kLn2High + (de * kLn2Low + 2 * t * series);
}

double PortableExp(double x) {
    // k = x / ln 2 rounded to the nearest whole number (halves up).
    const double k = std::floor(x / (kLn2High + kLn2Low) + 0.5);
    const double r = (x - k * kLn2High) - k * kLn2Low;  // |r| <= 0.347
    // e^r = sum of r^n / n!, n = 0 to 16 (the remainder below 1e-19); the
    // coefficients are quotients of exact whole numbers, rounded once.
    static constexpr double kInverseFactorial[] = {1.0 / 20922789888000.0,
                                                   1.0 / 1307674368000.0,
                                                   1.0 / 87178291200.0,
                                                   1.0 / 6227020800.0,
                                                   1.0 / 479001600.0,
                                                   1.0 / 39916800.0,
                                                   1.0 / 3628800.0,
                                                   1.0 / 362880.0,
                                                   1.0 / 40320.0,
                                                   1.0 / 5040.0,
                                                   1.0 / 720.0,
                                                   1.0 / 120.0,
                                                   1.0 / 24.0,
                                                   1.0 / 6.0,
                                                   1.0 / 2.0,
                                                   1.0,
                                                   1.0};
    double series = 0;
    for (double c : kInverseFactorial) series = series * r + c;
    return std::ldexp(series, static_cast<int>(k));
}

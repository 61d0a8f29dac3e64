#include "example_cases.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <random>

namespace {

// std::mt19937_64's sequence is fixed by the standard, unlike the standard
// distributions, so the uniforms and normals are made here: 53-bit
// uniforms in (0, 1) and the Box-Muller transform.
class NormalSource {
public:
    explicit NormalSource(std::uint64_t seed) : engine_(seed) {}

    double Next() {
        if (hasSpare_) {
            hasSpare_ = false;
            return spare_;
        }
        const double u1 = Uniform();
        const double u2 = Uniform();
        const double radius = std::sqrt(-2.0 * std::log(u1));
        const double angle = 2.0 * std::numbers::pi * u2;
        spare_ = radius * std::sin(angle);
        hasSpare_ = true;
        return radius * std::cos(angle);
    }

private:
    double Uniform() { return (static_cast<double>(engine_() >> 11) + 0.5) * 0x1.0p-53; }

    std::mt19937_64 engine_;
    double spare_ = 0;
    bool hasSpare_ = false;
};

int Score(double value, int low, int high) {
    return std::clamp(static_cast<int>(std::lround(value)), low, high);
}

}  // namespace

std::string ExampleCasesCsv() {
    // The example's correlations (Memory, Age, Education, Vocabulary) and
    // their Cholesky factor L (R = L L'), worked out below.
    const double r[4][4] = {
        {1.00, -0.40, 0.35, 0.50},
        {-0.40, 1.00, -0.20, 0.10},
        {0.35, -0.20, 1.00, 0.45},
        {0.50, 0.10, 0.45, 1.00},
    };
    double l[4][4] = {};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j <= i; ++j) {
            double sum = r[i][j];
            for (int m = 0; m < j; ++m) sum -= l[i][m] * l[j][m];
            l[i][j] = (i == j) ? std::sqrt(sum) : sum / l[j][j];
        }

    const double means[4] = {50, 45, 13.5, 48};
    const double sds[4] = {10, 16, 3, 9.5};
    const int low[4] = {0, 18, 6, 5};
    const int high[4] = {100, 90, 22, 80};

    std::string csv = "id,Memory,Age,Education,Vocabulary\n";
    csv += "EX001,31,62,16,55\n";  // the built-in example's case
    NormalSource normal(20240611);
    char line[96];
    for (int c = 2; c <= 300; ++c) {
        double z[4];
        for (double& v : z) v = normal.Next();
        int scores[4];
        for (int i = 0; i < 4; ++i) {
            double x = 0;
            for (int j = 0; j <= i; ++j) x += l[i][j] * z[j];
            scores[i] = Score(means[i] + sds[i] * x, low[i], high[i]);
        }
        // One case in twelve has a memory score well below what its other
        // scores predict, as a clinical series would.
        if (c % 12 == 0) scores[0] = Score(scores[0] - 18.0 - 4.0 * normal.Next(), 0, 100);
        std::snprintf(line, sizeof line, "C%03d,%d,%d,%d,%d\n", c, scores[0], scores[1], scores[2],
                      scores[3]);
        csv += line;
    }
    return csv;
}

std::string FluencyCasesCsv() {
    // Age and education correlate -0.24; fluency is the equation's
    // prediction plus a residual with the standard error of estimate.
    const double r = -0.24;
    std::string csv = "id,Fluency,Age,Education\n";
    csv += "EQ001,24,71,16\n";  // the equation file's own case
    NormalSource normal(20240917);
    char line[64];
    for (int c = 2; c <= 60; ++c) {
        const double z1 = normal.Next();
        const double z2 = r * z1 + std::sqrt(1 - r * r) * normal.Next();
        const int age = Score(58.3 + 14.9 * z1, 20, 90);
        const int education = Score(12.6 + 3.1 * z2, 6, 22);
        double fluency = 28.4 - 0.21 * age + 1.65 * education + 10.2 * normal.Next();
        // One case in ten scores well below its prediction.
        if (c % 10 == 0) fluency -= 15;
        std::snprintf(line, sizeof line, "EQ%03d,%d,%d,%d\n", c, Score(fluency, 0, 100), age,
                      education);
        csv += line;
    }
    return csv;
}

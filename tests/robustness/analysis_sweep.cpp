#include "analysis_sweep.h"

#include <pthread.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>
#include <typeinfo>

#include "analysis_error.h"
#include "distrib.h"
#include "regression.h"
#include "run_analysis.h"
#include "silent_messages.h"

namespace {

using Clock = std::chrono::steady_clock;

// Aborts the process, printing the input, when one analysis runs past the
// limit: a hang must fail the sweep, not stall it. The limit is on the CPU
// time of the thread that runs the analyses (a hang is a loop that keeps
// computing), so a busy machine does not trip it; a much longer wall-clock
// limit catches an analysis that waits instead.
class Watchdog {
public:
    explicit Watchdog(double limitSeconds) : limit_(limitSeconds) {
        pthread_getcpuclockid(pthread_self(), &analysisClock_);
        thread_ = std::thread([this] { Watch(); });
    }
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void Start(const std::string& input) {
        std::lock_guard lock(mutex_);
        input_ = input;
        startedWall_ = Clock::now();
        startedCpu_ = AnalysisCpuSeconds();
        running_ = true;
    }
    void Finish() {
        std::lock_guard lock(mutex_);
        running_ = false;
    }

private:
    double AnalysisCpuSeconds() const {
        timespec t{};
        clock_gettime(analysisClock_, &t);
        return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
    }

    void Watch() {
        std::unique_lock lock(mutex_);
        while (!stop_) {
            wake_.wait_for(lock, std::chrono::milliseconds(100));
            if (!running_) continue;
            const double cpu = AnalysisCpuSeconds() - startedCpu_;
            const double wall = std::chrono::duration<double>(Clock::now() - startedWall_).count();
            if (cpu > limit_ || wall > 12 * limit_) {
                std::fprintf(stderr,
                             "WATCHDOG: one analysis ran past %.1f s (%.1f s of CPU time, %.1f s "
                             "in all) on this input:\n%s\n",
                             limit_, cpu, wall, input_.c_str());
                std::fflush(stderr);
                std::abort();
            }
        }
    }

    double limit_;
    clockid_t analysisClock_{};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    bool running_ = false;
    Clock::time_point startedWall_;
    double startedCpu_ = 0;
    std::string input_;
    std::thread thread_;
};

class Generator {
public:
    explicit Generator(std::uint64_t seed) : rng_(seed) {}

    double Uniform(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng_);
    }
    double Normal() { return std::normal_distribution<double>(0.0, 1.0)(rng_); }
    int Integer(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool Chance(double p) { return Uniform(0.0, 1.0) < p; }

    SummaryStatistics Input() {
        SummaryStatistics s;
        const int k = Integer(1, 5);
        const int n = k + 1;
        s.PredictorCount = k;
        // N log-uniform from k + 2 to 100,000.
        s.SampleSize =
            static_cast<int>(std::lround(std::exp(Uniform(std::log(k + 2.0), std::log(100000.0)))));
        if (s.SampleSize < k + 2) s.SampleSize = k + 2;
        s.Interval = IntervalKind::TwoSided;
        for (int i = 1; i <= n; ++i) {
            s.VariableNames.push_back("Var " + std::to_string(i) + "        ");
            const double scale = std::pow(10.0, Uniform(-3.0, 6.0));
            s.Means(i) = (Chance(0.2) ? -1.0 : 1.0) * scale * Uniform(0.1, 10.0);
            s.SDs(i) = std::pow(10.0, Uniform(-3.0, 6.0));
        }
        FillCorrelations(s.Correlations, n);
        // Predictor scores around the control means, up to a few SDs away.
        for (int i = 2; i <= n; ++i)
            s.CaseScores(i) = s.Means(i) + s.SDs(i) * Normal() * (Chance(0.1) ? 6.0 : 1.5);
        s.CaseScores(1) = s.Means(1);
        return s;
    }

private:
    // A random correlation matrix from a random factor matrix; one in five
    // is made nearly singular by making the last variable almost a linear
    // combination of the others, and half are rounded to three decimals.
    void FillCorrelations(tMatrix& r, int n) {
        const int factors = n + Integer(0, 3);
        std::vector<std::vector<double>> f(n, std::vector<double>(factors));
        for (auto& row : f)
            for (auto& x : row) x = Normal();
        if (n > 1 && Chance(0.2)) {
            const double noise = std::pow(10.0, Uniform(-4.0, -1.0));
            for (int j = 0; j < factors; ++j) {
                double combination = 0.0;
                for (int i = 0; i < n - 1; ++i) combination += f[i][j] * (i + 1);
                f[n - 1][j] = combination + noise * Normal();
            }
        }
        std::vector<std::vector<double>> c(n, std::vector<double>(n, 0.0));
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                for (int m = 0; m < factors; ++m) c[i][j] += f[i][m] * f[j][m];
        const bool rounded = Chance(0.5);
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) {
                double v = c[i - 1][j - 1] / std::sqrt(c[i - 1][i - 1] * c[j - 1][j - 1]);
                if (i == j) v = 1.0;
                if (rounded) v = std::round(v * 1000.0) / 1000.0;
                r(i, j) = v;
            }
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j < i; ++j) r(j, i) = r(i, j);
    }

    std::mt19937_64 rng_;
};

std::string ErrorKind(const std::exception& e) {
    if (dynamic_cast<const EAnalysisError*>(&e)) return std::string("EAnalysisError: ") + e.what();
    if (dynamic_cast<const EArgumentError*>(&e)) return std::string("EArgumentError: ") + e.what();
    if (dynamic_cast<const EMathError*>(&e)) return std::string("EMathError: ") + e.what();
    return std::string(typeid(e).name()) + ": " + e.what();
}

bool AllFinite(const AnalysisOutcome& o) {
    const CaseResults& c = o.Case;
    const RegressionResults& r = o.Regression;
    for (Extended v : {c.TValue,
                       c.DF,
                       c.OneTailedP,
                       c.TwoTailedP,
                       c.Percentage,
                       c.PercentageLower,
                       c.PercentageUpper,
                       c.ZOP,
                       c.ZOPLower,
                       c.ZOPUpper,
                       o.PredictedScore,
                       o.StandardErrorForCase,
                       r.Intercept,
                       r.MultipleR,
                       r.RSquared,
                       r.AdjustedRSquared,
                       r.FValue,
                       r.FProbability,
                       r.StandardErrorOfEstimate,
                       r.ResidualSD})
        if (!std::isfinite(v)) return false;
    return true;
}

struct Runner {
    Watchdog& watchdog;
    SweepFigures& figures;

    // Runs one analysis; false with the error recorded when it raised.
    bool Run(const SummaryStatistics& s, AnalysisOutcome& outcome) {
        const std::string description = DescribeInput(s);
        SilentMessages messages;
        watchdog.Start(description);
        const auto start = Clock::now();
        bool ok = true;
        try {
            outcome = RunAnalysis(s, messages);
        } catch (const std::exception& e) {
            std::string kind = ErrorKind(e);
            if (std::string(e.what()).empty()) kind += "(empty message)";
            ++figures.ErrorsByKind[kind];
            ok = false;
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        watchdog.Finish();
        ++figures.Analyses;
        figures.TotalSeconds += seconds;
        if (seconds > figures.SlowestSeconds) {
            figures.SlowestSeconds = seconds;
            figures.SlowestInput = description;
        }
        return ok;
    }
};

bool Near(long double a, long double b, long double relative, long double absolute) {
    return std::fabs(a - b) <= absolute + relative * std::fmax(std::fabs(a), std::fabs(b));
}

}  // namespace

std::string DescribeInput(const SummaryStatistics& s) {
    std::ostringstream out;
    out.precision(17);
    const int n = s.PredictorCount + 1;
    out << "k=" << s.PredictorCount << " N=" << s.SampleSize
        << " interval=" << static_cast<int>(s.Interval) << "\n means:";
    for (int i = 1; i <= n; ++i) out << ' ' << static_cast<double>(s.Means(i));
    out << "\n sds:";
    for (int i = 1; i <= n; ++i) out << ' ' << static_cast<double>(s.SDs(i));
    out << "\n case:";
    for (int i = 1; i <= n; ++i) out << ' ' << static_cast<double>(s.CaseScores(i));
    out << "\n r:";
    for (int i = 2; i <= n; ++i)
        for (int j = 1; j < i; ++j) out << ' ' << static_cast<double>(s.Correlations(i, j));
    return out.str();
}

SweepFigures RunSweep(const SweepSettings& settings) {
    SweepFigures figures;
    Watchdog watchdog(settings.WatchdogSeconds);
    Runner runner{watchdog, figures};
    Generator generator(settings.Seed);

    for (int input = 0; input < settings.Inputs; ++input) {
        SummaryStatistics s = generator.Input();
        ++figures.Inputs;

        // A first run with the case exactly at its prediction (computed
        // from the regression equation) gives the standard error, which
        // does not depend on the criterion score.
        if (IsPositiveDefinite(s.PredictorCount + 1, s.Correlations)) {
            RegressionResults regression;
            ComputeRegression(s.PredictorCount + 1, s.SampleSize, s.Correlations, s.Means, s.SDs,
                              regression);
            long double predicted = regression.Intercept;
            for (int i = 1; i <= s.PredictorCount; ++i)
                predicted += regression.Coefficients(i) * s.CaseScores(i + 1);
            if (std::isfinite(predicted)) s.CaseScores(1) = predicted;
        }
        AnalysisOutcome base;
        if (!runner.Run(s, base)) continue;
        if (base.NotPositiveDefinite) {
            ++figures.NotPositiveDefinite;
            continue;
        }
        const double distance =
            generator.Chance(0.3) ? generator.Uniform(-40.0, 40.0) : generator.Uniform(-4.0, 4.0);
        const long double predicted = base.PredictedScore;
        const long double se = base.StandardErrorForCase;

        SummaryStatistics below = s;
        below.CaseScores(1) = predicted + distance * se;
        SummaryStatistics above = s;
        above.CaseScores(1) = predicted - distance * se;
        SummaryStatistics oneSided = below;
        oneSided.Interval = IntervalKind::OneSidedLower;

        AnalysisOutcome a, b, o;
        const bool okA = runner.Run(below, a);
        const bool okB = runner.Run(above, b);
        const bool okO = runner.Run(oneSided, o);
        if (!(okA && okB && okO)) continue;
        ++figures.Finished;

        auto violation = [&](const std::string& what) {
            figures.Violations.push_back(what + "\n" + DescribeInput(below));
        };
        if (!AllFinite(a) || !AllFinite(b) || !AllFinite(o)) {
            violation("a result is not finite");
            continue;
        }
        // The search stops when its bracket is below 1e-6 and the normal
        // integration when two estimates agree to 1e-6 relative: the
        // tolerances of the comparisons below allow for that.
        const long double pctTol = 1e-4L;
        const long double zTol = 1e-5L;
        for (const AnalysisOutcome* x : {&a, &b, &o}) {
            const CaseResults& c = x->Case;
            if (!(0 <= c.PercentageLower && c.PercentageLower <= c.PercentageUpper + pctTol &&
                  c.PercentageUpper <= 100))
                violation("percentage limits out of order or outside 0 to 100");
            // Z-OP divides the discrepancy by s_y sqrt(1 - R^2) while its
            // limits rest on the standard error of estimate, which is larger
            // by sqrt((N - 1) / (N - k - 1)); the discrepancy on the limits'
            // own scale must lie inside them, Z-OP itself need not when the
            // degrees of freedom are few.
            const long double onLimitScale =
                c.ZOP * x->Regression.ResidualSD / x->Regression.StandardErrorOfEstimate;
            if (!(c.ZOPLower <= onLimitScale + zTol && onLimitScale <= c.ZOPUpper + zTol))
                violation("discrepancy / s_e outside the Z-OP limits");
            if (!(c.ZOPLower <= c.ZOP + zTol && c.ZOP <= c.ZOPUpper + zTol)) {
                ++figures.ZOPOutsideLimits;
                if (figures.ZOPOutsideExample.empty())
                    figures.ZOPOutsideExample = DescribeInput(below);
            }
            // The percentage is the t test's tail probability while its
            // limits are normal probabilities of the limits on the
            // non-centrality, scaled by sqrt(c); with few degrees of freedom
            // and a large t, or a case far from the predictors' means
            // (large c), the estimate can lie outside its limits. Counted,
            // not failed.
            if (!(c.PercentageLower <= c.Percentage + pctTol &&
                  c.Percentage <= c.PercentageUpper + pctTol)) {
                ++figures.PercentageOutsideLimits;
                if (figures.PercentageOutsideExample.empty())
                    figures.PercentageOutsideExample = DescribeInput(below);
            }
        }
        if (o.Case.PercentageLower + pctTol < a.Case.PercentageLower ||
            o.Case.PercentageUpper > a.Case.PercentageUpper + pctTol ||
            o.Case.ZOPLower + zTol < a.Case.ZOPLower || o.Case.ZOPUpper > a.Case.ZOPUpper + zTol)
            violation("one-sided limits outside the two-sided ones");
        if (!Near(std::fabs(a.Case.TValue), std::fabs(b.Case.TValue), 1e-9L, 1e-12L) ||
            !Near(a.Case.Percentage, b.Case.Percentage, 1e-9L, 1e-9L) ||
            !Near(a.Case.PercentageLower, b.Case.PercentageLower, 0, pctTol) ||
            !Near(a.Case.PercentageUpper, b.Case.PercentageUpper, 0, pctTol) ||
            !Near(a.Case.ZOP, -b.Case.ZOP, 1e-9L, 1e-12L) ||
            !Near(a.Case.ZOPLower, -b.Case.ZOPUpper, 1e-7L, zTol) ||
            !Near(a.Case.ZOPUpper, -b.Case.ZOPLower, 1e-7L, zTol))
            violation("mirror-image case not symmetric");
    }
    return figures;
}

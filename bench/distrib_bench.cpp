// Speed of the non-central t distribution, the hot path of the case
// inference: each confidence limit is a search over the noncentrality with
// one distribution-function evaluation per step. BM_Non_central_t_large
// times single evaluations at the large non-centralities of cases far from
// their prediction, where the series is sampled.
//
// Arguments: df, Delta * 10 (Google Benchmark takes integer arguments).

#include <benchmark/benchmark.h>

#include "distrib.h"

namespace {

constexpr long double Points_per_call = 3;

void Grid(benchmark::internal::Benchmark* b) {
    for (const int df : {5, 30, 116, 1000}) {
        for (const int delta_tenths : {-200, -20, 5, 80}) b->Args({df, delta_tenths});
    }
}

long double Delta_of(const benchmark::State& state) {
    return static_cast<long double>(state.range(1)) / 10;
}

// Three points per iteration: both tails and the middle of the
// distribution (about the 2.5%, 50% and 97.5% quantiles).
void Points(const tNon_central_t_distribution& d, long double out[3]) {
    out[0] = d.Quantile(0.025L);
    out[1] = d.Quantile(0.5L);
    out[2] = d.Quantile(0.975L);
}

void BM_Non_central_t_distribution_function(benchmark::State& state) {
    const tNon_central_t_distribution d(static_cast<long double>(state.range(0)), Delta_of(state));
    long double x[3];
    Points(d, x);
    for (auto _ : state) {
        for (const long double point : x) benchmark::DoNotOptimize(d.Distribution_function(point));
    }
    state.counters["per_call_us"] = benchmark::Counter(
        static_cast<double>(state.iterations() * static_cast<long long>(Points_per_call)),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

void BM_Non_central_t_density(benchmark::State& state) {
    const tNon_central_t_distribution d(static_cast<long double>(state.range(0)), Delta_of(state));
    long double x[3];
    Points(d, x);
    for (auto _ : state) {
        for (const long double point : x) benchmark::DoNotOptimize(d.Density(point));
    }
}

void BM_Non_central_t_quantile(benchmark::State& state) {
    const tNon_central_t_distribution d(static_cast<long double>(state.range(0)), Delta_of(state));
    for (auto _ : state) {
        benchmark::DoNotOptimize(d.Quantile(0.025L));
        benchmark::DoNotOptimize(d.Quantile(0.975L));
    }
}

// The step of a search over the noncentrality: new parameters, then one
// distribution function (Set_parameters works out the x-independent parts
// of the series, so this is the cost a search pays per step).
void BM_Non_central_t_set_and_evaluate(benchmark::State& state) {
    const auto df = static_cast<long double>(state.range(0));
    const long double delta = Delta_of(state);
    tNon_central_t_distribution d(df, delta);
    const long double x = d.Quantile(0.5L);
    long double shift = 0;
    for (auto _ : state) {
        shift = shift > 0 ? 0 : 1e-9L;  // new parameters every time
        d.Set_parameters(df, delta + shift, 0);
        benchmark::DoNotOptimize(d.Distribution_function(x));
    }
}

// Arguments: df, Delta; x is 1.1 Delta.
void BM_Non_central_t_large(benchmark::State& state) {
    const auto df = static_cast<long double>(state.range(0));
    const auto delta = static_cast<long double>(state.range(1));
    const tNon_central_t_distribution d(df, delta);
    for (auto _ : state) benchmark::DoNotOptimize(d.Distribution_function(1.1L * delta));
}

}  // namespace

BENCHMARK(BM_Non_central_t_large)
    ->Args({116, -300})
    ->Args({116, -3072})
    ->Args({999995, -3072})
    ->Args({116, -30000})
    ->Args({116, -65535})
    ->Args({999995, -50000})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Non_central_t_distribution_function)->Apply(Grid);
BENCHMARK(BM_Non_central_t_density)->Apply(Grid);
BENCHMARK(BM_Non_central_t_quantile)->Apply(Grid);
BENCHMARK(BM_Non_central_t_set_and_evaluate)->Apply(Grid);

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "fit/null_fit.h"

namespace {

// The readings of one zone's set: 2 per side plus widenings, up to 12 with a
// saturated side, so that the cubic and its F test are tried.
std::vector<fit::NullReading> zoneReadings(int n) {
    std::mt19937 rng(5);
    std::normal_distribution<double> noise(0.0, 1.0);
    std::vector<fit::NullReading> r;
    for (int i = 0; i < n; ++i) {
        const double y = 3.2 + 0.01 * (i - n / 2);
        r.push_back({y, std::clamp(-2400.0 * (y - 3.2037), -120.0, 60.0) + noise(rng)});
    }
    return r;
}

void FitNullOfAZone(benchmark::State& state) {
    const auto r = zoneReadings(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const fit::NullFit f = fit::FitNull(r);
        benchmark::DoNotOptimize(f);
    }
}
BENCHMARK(FitNullOfAZone)->Arg(4)->Arg(8)->Arg(12)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace

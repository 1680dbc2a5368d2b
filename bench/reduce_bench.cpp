#include <benchmark/benchmark.h>

#include <cmath>

#include "reduce/reduction.h"

// The figure window reduces the whole record table at every record: a full
// table of 160 zones must take well under 5 ms.
static void BM_ReduceFigure(benchmark::State& state) {
    const int zones = static_cast<int>(state.range(0));
    ReductionInput in;
    in.aperture_mm = 200;
    in.fl_mm = 1000;
    in.e_target = 1;
    for (int i = 0; i < zones; ++i) {
        const double r = 99.0 * (i + 1) / zones;
        in.zone_mm.push_back(r);
        // A slightly under-corrected mirror with a turned-down edge.
        in.knife_mm.push_back(0.95 * r * r / 4000 + 0.02 * std::exp(-(99 - r) / 3));
    }
    for (auto _ : state) {
        Reduction r = reduceFigure(in);
        benchmark::DoNotOptimize(r.rms_nm);
    }
}
BENCHMARK(BM_ReduceFigure)->Arg(14)->Arg(160)->Unit(benchmark::kMillisecond);

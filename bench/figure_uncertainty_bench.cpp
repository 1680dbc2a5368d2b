#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "reduce/figure_uncertainty.h"
#include "reduce/reduction.h"
#include "reduce/set_figure.h"

// The figure window draws the intervals at every record: the zones' errors
// from the reading sets, and 2000 draws through the reduction linearised.
// Together they must stay well under a second for a full table (160 records:
// 53 zones read three times), and near a tenth of one for ten zones.

namespace {

// `zones` zones of a 200 mm f/5 under-corrected paraboloid read `sets` times,
// passes alternating in direction a minute apart, noise 5 µm.
std::vector<SetReading> readings(int zones, int sets) {
    std::mt19937 rng(5);
    std::normal_distribution<double> noise(0, 0.005);
    std::vector<SetReading> out;
    double t = 0;
    for (int s = 1; s <= sets; ++s) {
        for (int k = 0; k < zones; ++k) {
            const int z = s % 2 == 1 ? zones - 1 - k : k;
            const double r = 99.0 * (z + 1) / zones;
            out.push_back({r, 0.95 * r * r / 4000 + noise(rng), s, t});
            t += 60;
        }
    }
    return out;
}

ReductionInput geometry() {
    ReductionInput in;
    in.aperture_mm = 200;
    in.fl_mm = 1000;
    return in;
}

}  // namespace

// The zones' errors: the set analysis and 2000 analyses of noise alone.
static void BM_ZoneErrorsFromSets(benchmark::State& state) {
    const std::vector<SetReading> in = readings(static_cast<int>(state.range(0)), 3);
    for (auto _ : state) {
        SetFigureInput f = setFigureInput(in, {}, geometry());
        benchmark::DoNotOptimize(f.errors.se_mm.data());
    }
}
BENCHMARK(BM_ZoneErrorsFromSets)->Arg(10)->Arg(53)->Unit(benchmark::kMillisecond);

// The draws: the reduction moved once per zone, then 2000 draws.
static void BM_PropagateUncertainty(benchmark::State& state) {
    const SetFigureInput f =
        setFigureInput(readings(static_cast<int>(state.range(0)), 3), {}, geometry(), 0);
    const Reduction nominal = reduceFigure(f.in);
    for (auto _ : state) {
        FigureUncertainty u = propagateUncertainty(f.in, nominal, f.errors);
        benchmark::DoNotOptimize(u.pv_nm.lo);
    }
}
BENCHMARK(BM_PropagateUncertainty)->Arg(10)->Arg(53)->Arg(160)->Unit(benchmark::kMillisecond);

// Against it: 2000 full reductions of ten zones.
static void BM_TwoThousandReductions(benchmark::State& state) {
    const SetFigureInput f = setFigureInput(readings(10, 3), {}, geometry(), 0);
    for (auto _ : state) {
        double s = 0;
        for (int i = 0; i < 2000; ++i) s += reduceFigure(f.in).pv_nm;
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_TwoThousandReductions)->Unit(benchmark::kMillisecond);

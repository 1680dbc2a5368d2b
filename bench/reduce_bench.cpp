#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cmath>
#include <cstdlib>

#include "bench_ports.h"
#include "core/tester.h"
#include "core/windows/menseido.h"
#include "reduce/figure_window.h"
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

// The exact Strehl ratio scans focus over the range of the phase's slope: a
// sphere against the paraboloid (1.4 waves P-V, best focus 3 waves away) is
// its longest scan; with a central obstruction of 60 mm.
static void BM_ReduceFigureSphere(benchmark::State& state) {
    const int zones = static_cast<int>(state.range(0));
    ReductionInput in;
    in.aperture_mm = 200;
    in.fl_mm = 1000;
    in.e_target = 1;
    in.obstruction_mm = 60;
    for (int i = 0; i < zones; ++i) {
        in.zone_mm.push_back(99.0 * (i + 1) / zones);
        in.knife_mm.push_back(0.42);
    }
    for (auto _ : state) {
        Reduction r = reduceFigure(in);
        benchmark::DoNotOptimize(r.strehl_exact);
    }
}
BENCHMARK(BM_ReduceFigureSphere)->Arg(160)->Unit(benchmark::kMillisecond);

// What the window does at every record: reduce the full table of 160 records
// and draw the plot.
static void BM_RefreshFigureWindow(benchmark::State& state) {
    static int argc = 1;
    static char name[] = "reduce_bench";
    static char* argv[] = {name, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(argc, argv);
    BenchPorts bench;
    Tester t(bench.ports());
    registerFigureEvents(t);
    t.ui[MENSEIDO::window].shown = true;
    t.st.M_R2 = 200;
    t.st.FL = 1000;
    t.st.records.n_kiroku = RecordTable::kSlots;
    for (int i = 1; i <= RecordTable::kSlots; ++i) {
        const double r = 99.0 * (RecordTable::kSlots + 1 - i) / RecordTable::kSlots;
        t.st.records[i].zone_mm = r;
        t.st.records[i].knife_y = 0.95 * r * r / 4000;
    }
    for (auto _ : state) {
        RefreshFigure(t);
        benchmark::DoNotOptimize(t.reduce.figure.image.constBits());
    }
}
BENCHMARK(BM_RefreshFigureWindow)->Unit(benchmark::kMillisecond);

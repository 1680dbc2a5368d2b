#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cmath>
#include <cstdlib>

#include "bench_ports.h"
#include "core/tester.h"
#include "zones/mirror_geometry.h"
#include "zones/zone_analysis.h"
#include "zones/zone_events.h"
#include "zones/zone_table.h"

namespace {

// Text needs the font database of a GUI application; headless here.
void ensureApp() {
    static int argc = 1;
    static char name[] = "zone_analysis_bench";
    static char* argv[] = {name, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(argc, argv);
}

// One frame's analysis at the largest mirror, filter on, overlays on: the
// value rows, both graph traces, the circle and the markers.
void ZoneAnalysis(benchmark::State& state) {
    ensureApp();
    BenchPorts bench;
    Tester t(bench.ports());
    registerZoneEvents(t);
    t.st.MIRROR_R = 160;
    t.st.DFCHK = 1;
    t.st.GOSIGN = 1;
    SetupMirrorBars(t);
    ResetZoneTable(t);
    for (int i = -160; i <= 160; ++i) {
        t.st.prof_raw[i] = 80 + 60 * std::cos(i / 40.0);
        t.st.prof_flt[i] = 80 + 55 * std::cos(i / 40.0);
    }
    for (auto _ : state) {
        ::ZoneAnalysis(t);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ZoneAnalysis)->Unit(benchmark::kMicrosecond);

}  // namespace

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>

#include "bench_ports.h"
#include "core/tester.h"
#include "graphs/graph_events.h"
#include "graphs/knife_graph.h"
#include "measure/record_listing.h"

namespace {

// A full table of 160 records, as after a long manual session.
void fill(Tester& t) {
    for (int i = 1; i <= RecordTable::kSlots; ++i) {
        MeasurementRecord& r = t.st.records[i];
        r.zone_no = static_cast<std::int16_t>(i);
        r.zone_pct = 100.0 - i * 0.6;
        r.knife_y = -0.01 * i;
    }
    t.st.records.n_kiroku = RecordTable::kSlots;
}

// Redrawing the whole picture with both graphs ("両方", "拡大", "縮小").
void BM_KnifeGraphBoth160Records(benchmark::State& state) {
    BenchPorts bench;
    Tester t(bench.ports());
    fill(t);
    ShowKnifeGraph(t);
    for (auto _ : state) KnifeGraph(t, 2);
}
BENCHMARK(BM_KnifeGraphBoth160Records)->Unit(benchmark::kMillisecond);

// The DATA listing is rebuilt after every record.
void BM_RecordZoneListing160(benchmark::State& state) {
    BenchPorts bench;
    Tester t(bench.ports());
    fill(t);
    for (auto _ : state) benchmark::DoNotOptimize(RecordZoneListing(t.st.records));
}
BENCHMARK(BM_RecordZoneListing160)->Unit(benchmark::kMicrosecond);

}  // namespace

// Labels need a GUI application for their fonts; no display is needed.
int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

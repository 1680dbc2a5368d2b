// The accuracy study's run: the whole automatic measurement of the demo
// mirror (ten zones) in process, on the simulated clock. Fifty seeds must take
// under a minute, so one run must stay well under 1.2 s.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "study.h"

namespace {

void BM_StudyRun(benchmark::State& state) {
    study::Settings s;
    s.settleMs = static_cast<int>(state.range(0));
    std::uint64_t seed = 1;
    for (auto _ : state) {
        s.simulator.look.seed = seed++;
        const study::Result r = study::run(s);
        benchmark::DoNotOptimize(r.count);
        state.counters["simulated_s"] = static_cast<double>(r.simulatedMs) / 1000.0;
    }
}
BENCHMARK(BM_StudyRun)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The zone analysis paints with fonts: a GUI application without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

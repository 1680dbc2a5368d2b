#include <benchmark/benchmark.h>

#include "sim/shadowgram.h"

// One frame of the simulated camera: the 320 x 240 shadowgram of a 200 mm f/5
// paraboloid filling a 150-pixel radius, with noise, into a reused picture.
// The budget is 2 ms, 4 % of the 50 ms frame interval.
static void SimulatedFrame(benchmark::State& state) {
    sim::Mirror m{200.0, 1000.0, 1.0, {{0.0, 0.0}, {50.0, 0.003}, {100.0, 0.0}}};
    sim::Look look;
    look.noise = 2.0;
    const sim::Shadowgram sg(m, look);
    QImage img;
    std::uint64_t frame = 0;
    for (auto _ : state) {
        sg.renderInto(img, {2.0, 0.001}, ++frame);
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(SimulatedFrame)->Unit(benchmark::kMicrosecond);

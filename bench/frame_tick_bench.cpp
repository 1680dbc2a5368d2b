#include <benchmark/benchmark.h>

#include "bench_ports.h"
#include "capture/frame_tick.h"
#include "core/tester.h"
#include "core/windows/main_window.h"
#include "platform/event_pump.h"

// One frame tick without drawing: the frame stays as it is (no source), the
// zone analysis is off; sampling with the 15-pixel pattern over 321 positions,
// the three filter stages and the six values. The budget is 0.1 % of the
// 50 ms frame interval, 50 us.
static void FrameTick(benchmark::State& state) {
    BenchPorts bench;
    Ports ports = bench.ports();
    Tester t(ports);
    t.st.f_stop = 1;
    t.st.C_stop = 1;
    t.st.G_CUT_F = 0;
    t.st.dot_s = 4;
    t.st.DFW = 200000;
    Form& m = t.main();
    m[MainWindow::Xmirr].value = 160;
    m[MainWindow::Ymirr].value = 120;
    m[MainWindow::Rad].value = 160;
    m[MainWindow::band].value = 140;
    m[MainWindow::Check1].checked = 0;
    QImage& img = t.frame.image();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb((x * 7 + y * 3) & 0xFF, 0, 0));
    for (auto _ : state) {
        ::FrameTick(t);
        benchmark::DoNotOptimize(t.st.lum_fc);
    }
}
BENCHMARK(FrameTick)->Unit(benchmark::kMicrosecond);

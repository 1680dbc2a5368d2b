#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <vector>

#include "app/registry.h"
#include "bench_ports.h"
#include "capture/frame_tick.h"
#include "core/tester.h"
#include "core/windows/main_window.h"
#include "ui/window_manager.h"
#include "zones/mirror_geometry.h"
#include "zones/zone_table.h"

namespace {

QApplication& ensureApp() {
    static int argc = 1;
    static char name[] = "main_window_frame_bench";
    static char* argv[] = {name, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication app(argc, argv);
    return app;
}

}  // namespace

// One frame of the resting program as the main window shows it: the frame
// tick with the zone analysis (every read-out gets a new value, as the noise
// of a camera gives), the refresh of every window, then the window events
// that follow (layout, painting into the window). At 20 frames a second the
// budget is 1 ms, 2 % of a core.
static void MainWindowFrame(benchmark::State& state) {
    ensureApp();
    BenchPorts bench;
    Tester t(bench.ports());
    registerAllEvents(t);
    WindowManager wm(t);
    registerWindows(wm);
    wm.build(MainWindow::window);
    t.st.MIRROR_R = 150;
    t.st.DFCHK = 1;
    t.st.f_stop = t.st.C_stop = 1;
    SetupMirrorBars(t);
    ResetZoneTable(t);
    t.main()[MainWindow::Check1].checked = 1;
    t.main().shown = true;
    wm.refreshAll();
    // Shaded pictures whose level moves a little from frame to frame, handed
    // over as a camera hands its frames.
    std::vector<QImage> frames;
    for (int f = 0; f < 7; ++f) {
        QImage img(t.frame.image().size(), QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const int g = (x * 3 + y + f * 5) & 0xFF;
                img.setPixel(x, y, qRgb(g, g, g));
            }
        frames.push_back(img);
    }
    std::size_t frame = 0;
    for (auto _ : state) {
        t.frame.image() = frames[frame++ % frames.size()];
        ::FrameTick(t);
        wm.refreshAll();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(t.st.lum_fc);
    }
}
BENCHMARK(MainWindowFrame)->Unit(benchmark::kMicrosecond);

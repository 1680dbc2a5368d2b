#include <benchmark/benchmark.h>

#include <QImage>
#include <QTemporaryDir>

#include "bench_ports.h"
#include "capture/composite.h"
#include "core/tester.h"
#include "core/windows/main_window.h"
#include "export/image_files.h"

using namespace Qt::StringLiterals;

namespace {

// A frame whose grey levels vary from pixel to pixel.
void fillFrame(Tester& t) {
    QImage img(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) img.setPixel(x, y, qRgb((x * 7 + y * 13) & 0xFF, 30, 60));
    t.frame.draw(0, 0, img);
}

// One frame added to a composite that is not yet complete.
void CompositeStepAdd(benchmark::State& state) {
    BenchPorts bench;
    Tester t(bench.ports());
    fillFrame(t);
    t.capture.cmp_m = 32767;
    t.capture.cmp_cnt = 1;
    for (auto _ : state) {
        CompositeStep(t);
        t.capture.cmp_cnt = 1;  // never complete, never cleared
        benchmark::DoNotOptimize(t.capture.cmp_sum(0, 0));
    }
}
BENCHMARK(CompositeStepAdd)->Unit(benchmark::kMicrosecond);

// The step that completes a composite: the last frame added, the mean of every
// pixel to the nearest grey level, the result painted into compgf's picture.
void CompositeStepCompletion(benchmark::State& state) {
    BenchPorts bench;
    Tester t(bench.ports());
    fillFrame(t);
    t.capture.cmp_m = 4;
    t.st.cmp_k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        t.capture.cmp_cnt = 0;
        for (int i = 0; i < 3; ++i) CompositeStep(t);
        state.ResumeTiming();
        CompositeStep(t);
        benchmark::DoNotOptimize(t.st.cmp_picture.constBits());
    }
}
BENCHMARK(CompositeStepCompletion)->Unit(benchmark::kMicrosecond);

// One image file of the displayed image written to disk: name, the 77,878
// bytes, a new file beside the old one and the rename.
void SaveImageFile(benchmark::State& state) {
    QTemporaryDir dir;
    BenchPorts bench;
    Tester t(bench.ports());
    fillFrame(t);
    t.st.program_folder = dir.path();
    t.ui[MainWindow::Text1].text = dir.filePath(u"M"_s);
    t.ui[MainWindow::Text2].text = u"0"_s;  // one name, rewritten each time
    t.ui[MainWindow::Text4].text = u"ft"_s;
    for (auto _ : state) {
        if (!SAVE_IMAGE(t, ImageSource::Displayed).saved()) state.SkipWithError("not saved");
    }
}
BENCHMARK(SaveImageFile)->Unit(benchmark::kMicrosecond);

}  // namespace

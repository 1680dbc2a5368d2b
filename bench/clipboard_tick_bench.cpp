#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QBuffer>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>

#include "bench_ports.h"
#include "capture/frame_tick.h"
#include "core/frame_buffer.h"
#include "core/tester.h"
#include "core/windows/main_window.h"
#include "platform/event_pump.h"
#include "platform/qt_frame_sources.h"

using namespace Qt::StringLiterals;

// Frame ticks of the clipboard source while another program holds a large
// picture (a screenshot) on the desktop's clipboard, as when the operator
// copied one and left the program at rest. Needs an X display: run it under
// xvfb-run. The picture is served by a child process, so that every read of
// the clipboard is a real transfer between programs.
namespace {

// A screenshot-like picture: smooth areas with some detail.
QImage screenshot(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = qRgb((x / 7) & 0xFF, (y / 5) & 0xFF, ((x ^ y) & 0x10) ? 200 : 40);
    }
    return img;
}

// The picture as a screenshot tool offers it: PNG bytes encoded once, so that
// a read costs the transfer and this program's decode, not the owner's encode.
QMimeData* pngData(int w, int h) {
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    screenshot(w, h).save(&buf, "PNG");
    auto* data = new QMimeData;
    data->setData(u"image/png"_s, png);
    return data;
}

// A child process that owns the clipboard: forked once, before this process
// starts Qt (a forked copy of a running Qt program would hang), it puts a
// picture of the size asked for on the clipboard and keeps it there.
class ClipboardOwner {
public:
    ClipboardOwner() {
        int cmd[2], ack[2];
        if (::pipe(cmd) != 0 || ::pipe(ack) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(cmd[1]);
            ::close(ack[0]);
            serve(cmd[0], ack[1]);
            ::_exit(0);
        }
        ::close(cmd[0]);
        ::close(ack[1]);
        cmd_ = cmd[1];
        ack_ = ack[0];
    }
    ~ClipboardOwner() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    // Puts a w x h picture on the clipboard; returns once it is there.
    void hold(int w, int h) {
        const int size[2] = {w, h};
        [[maybe_unused]] auto n = ::write(cmd_, size, sizeof size);
        char c;
        n = ::read(ack_, &c, 1);
    }

private:
    static void serve(int cmd, int ack) {
        int argc = 1;
        char name[] = "clipboard-owner";
        char* argv[] = {name, nullptr};
        QGuiApplication app(argc, argv);
        QSocketNotifier notifier(cmd, QSocketNotifier::Read);
        QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
            int size[2];
            if (::read(cmd, size, sizeof size) != sizeof size) {
                app.quit();
                return;
            }
            QGuiApplication::clipboard()->setMimeData(pngData(size[0], size[1]));
            app.processEvents();
            [[maybe_unused]] auto n = ::write(ack, "r", 1);
        });
        app.exec();
    }

    pid_t pid_ = -1;
    int cmd_ = -1, ack_ = -1;
};

ClipboardOwner& owner() {
    static ClipboardOwner o;
    return o;
}

// Reading the desktop clipboard at every tick, as the frame loop did before
// the picture was kept between changes: the reference for the cost saved.
class ClipboardReadEveryTick final : public ClipboardPicture {
public:
    QImage picture() override { return QGuiApplication::clipboard()->image(); }
};

// With LYRNEX_CLIPBOARD_OWNER=WxH in the environment this program only holds
// a W x H picture on the clipboard until it is ended: a stand-in for the
// screenshot tool when the real program's CPU at rest is measured.
[[maybe_unused]] const bool kOwnerOnly = [] {
    const QByteArray size = qgetenv("LYRNEX_CLIPBOARD_OWNER");
    if (size.isEmpty()) return false;
    const QList<QByteArray> wh = size.split('x');
    int argc = 1;
    char name[] = "clipboard-owner";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    QGuiApplication::clipboard()->setMimeData(pngData(wh.value(0).toInt(), wh.value(1).toInt()));
    app.exec();
    ::_exit(0);
}();

QGuiApplication* app() {
    static int argc = 1;
    static char name[] = "clipboard_tick_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* a = new QGuiApplication(argc, argv);
    return a;
}

double cpuSeconds() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Runs the 50 ms frame timer for three seconds and reports the ticks per
// second and the share of one core the program takes at rest.
void ClipboardFrameLoop(benchmark::State& state) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("needs an X display (run under xvfb-run)");
        return;
    }
    owner();  // before Qt starts here
    app();
    owner().hold(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    BenchPorts bench;
    QtClipboardPicture kept(QSize(FrameBuffer::kWidth, FrameBuffer::kHeight));
    ClipboardReadEveryTick everyTick;
    Ports ports = bench.ports();
    ports.clipboard = state.range(2) ? static_cast<ClipboardPicture*>(&kept) : &everyTick;
    Tester t(ports);
    t.st.f_stop = 1;  // no camera: the clipboard's picture is the frame
    t.st.C_stop = 0;
    t.st.G_CUT_F = 0;
    t.st.dot_s = 4;
    t.st.DFW = 200000;
    Form& m = t.main();
    m[MainWindow::Xmirr].value = 160;
    m[MainWindow::Ymirr].value = 120;
    m[MainWindow::Rad].value = 160;
    m[MainWindow::band].value = 140;
    {
        // The notice of the change reaches this program through its event
        // loop; the picture is then read once, at the first tick after it.
        QEventLoop settle;
        QTimer::singleShot(500, &settle, &QEventLoop::quit);
        settle.exec();
        ::FrameTick(t);
    }
    for (auto _ : state) {
        int ticks = 0;
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(50);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            ::FrameTick(t);
            ++ticks;
        });
        QEventLoop loop;
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        const double cpu0 = cpuSeconds();
        QElapsedTimer wall;
        wall.start();
        timer.start();
        loop.exec();
        timer.stop();
        const double secs = wall.elapsed() / 1000.0;
        const double cpu = cpuSeconds() - cpu0;
        state.counters["ticks_per_s"] = ticks / secs;
        state.counters["cpu_pct"] = 100.0 * cpu / secs;
        state.counters["ms_per_tick"] = ticks ? 1000.0 * cpu / ticks : 0;
    }
}

}  // namespace

// Arguments: picture width, height; 0 reads the clipboard at every tick (as
// before), 1 keeps the picture until the clipboard changes (as now).
BENCHMARK(ClipboardFrameLoop)
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 1})
    ->Args({4000, 3000, 0})
    ->Args({4000, 3000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

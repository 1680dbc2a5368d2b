#include "measure/fresh_frames.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <set>

#include "app/registry.h"
#include "core/windows/main_window.h"
#include "measure/auto_measure.h"
#include "stage/drive_geometry.h"
#include "support/capture_fakes.h"
#include "support/fake_serial.h"
#include "zones/mirror_geometry.h"
#include "zones/zone_table.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

// Records, at every frame tick's "let events run", the frame it analysed.
class TickLog final : public EventPump {
public:
    struct Tick {
        qint64 at;
        bool fresh;
        std::uint64_t sequence;
        qint64 exposed;
    };
    const Clock* clock = nullptr;
    const Tester* t = nullptr;
    std::vector<Tick> ticks;
    void processEvents() override {
        if (t)
            ticks.push_back(
                {clock->monotonicMs(), t->st.frame_new, t->capture.frame_seq, t->st.frame_ms});
    }
};

// A tester with a camera streaming at 30 frames a second of the fake clock,
// the stage on a fake line that answers every byte.
struct FreshFramesRig {
    FreshFramesRig() {
        old = QDir::currentPath();
        QDir::setCurrent(dir.path());  // the run's log goes there
        p.camera.names = {u"camera"_s};
        p.camera.frame = QImage(320, 240, QImage::Format_RGB32);
        p.camera.frame->fill(qRgb(90, 90, 90));
        p.camera.clock = &p.clock;
        p.camera.periodMs = 33;
        Ports ports{p.op, p.clock, log, p.os};
        ports.camera = &p.camera;
        ports.serial = &factory;
        t = std::make_unique<Tester>(ports);
        registerAllEvents(*t);
        SetupMirrorBars(*t);
        ResetZoneTable(*t);
        MOT_CALC(*t);
        TesterState& s = t->st;
        s.f_stop = 0;
        s.C_stop = 0;
        s.G_CUT_F = 0;
        s.test_mode = 0;
        s.COM_INIT = 1;
        log.clock = &p.clock;
        log.t = t.get();
    }
    ~FreshFramesRig() { QDir::setCurrent(old); }
    QTemporaryDir dir;
    QString old;
    CaptureFakePorts p;
    TickLog log;
    FakeSerialLine line;
    FakeSerialPortFactory factory{line};
    std::unique_ptr<Tester> t;
};

}  // namespace

// A camera hands out its latest frame until the next one comes; a reading
// counts each frame once, and only frames exposed after the settle time.
TEST(FreshFrames, RepeatedFrameNeverTwoSamples_OnlyFramesAfterTheSettleTime) {
    for (const int settle : {0, 200}) {
        SCOPED_TRACE(settle);
        FreshFramesRig r;
        const qint64 start = r.p.clock.mono;
        std::vector<std::pair<std::uint64_t, qint64>> taken;
        ASSERT_TRUE(TakeFreshFrames(*r.t, 10, settle, [&] {
            taken.emplace_back(r.t->capture.frame_seq, r.t->st.frame_ms);
        }));
        ASSERT_EQ(taken.size(), 10u);
        std::set<std::uint64_t> distinct;
        for (const auto& [seq, ms] : taken) {
            distinct.insert(seq);
            EXPECT_GE(ms, start + settle);
        }
        EXPECT_EQ(distinct.size(), 10u);
        EXPECT_GT(r.p.camera.frameCalls, 10) << "asked more often than it delivered";
        EXPECT_GE(r.p.clock.mono - start, settle + 9 * 33);
        EXPECT_LT(r.p.clock.mono - start, settle + 11 * 33) << "no frame left unused";
        EXPECT_TRUE(r.p.op.texts().isEmpty());
    }
}

// A camera that stops delivering ends the reading after a second, told.
TEST(FreshFrames, NoNewFrameWithinASecondStopsTheRunTold) {
    FreshFramesRig r;
    r.p.camera.periodMs = 0;
    r.p.camera.repeat = true;
    r.t->st.JIDOUF = 1;
    const qint64 start = r.p.clock.mono;
    int taken = 0;
    EXPECT_FALSE(TakeFreshFrames(*r.t, 10, 0, [&] { ++taken; }));
    EXPECT_EQ(taken, 1) << "the one frame it gave";
    EXPECT_GE(r.p.clock.mono - start, kCameraSilentMs);
    EXPECT_LT(r.p.clock.mono - start, kCameraSilentMs + 50);
    EXPECT_EQ(r.p.op.texts(), QStringList{QString::fromUtf8(kCameraSilent)});
    EXPECT_EQ(r.t->st.JIDOUF, 0);
}

// Every step of the search moves the knife and reads at once: the reading
// waits for the settle time after each move's echo and takes NSAMP frames
// exposed after it; a camera that falls silent ends the run with its message.
TEST(FreshFrames, AutomaticRunReadsAfterEveryMoveOnlySettledNewFrames) {
    FreshFramesRig r;
    TesterState& s = r.t->st;
    s.n_zone = 1;
    s.NSAMP = 3;
    s.SETTLE = 200;
    s.DFCHK = 0;
    s.OKERR = 0;  // the null test never passes: 40 steps
    std::vector<qint64> moves;
    r.line.onOpen = [&] { moves.push_back(r.p.clock.mono); };
    r.t->main()[MainWindow::Timer1].enabled = true;
    ASSERT_EQ(auto_Click(*r.t), AutoOutcome::Finished) << r.p.op.texts().join(u'|').toStdString();
    ASSERT_FALSE(moves.empty());
    // Between two moves, either no reading or one of NSAMP settled new frames.
    int readings = 0;
    std::size_t tick = 0;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const qint64 next = i + 1 < moves.size() ? moves[i + 1] : INT64_MAX;
        int settled = 0;
        for (; tick < r.log.ticks.size() && r.log.ticks[tick].at <= next; ++tick) {
            const auto& k = r.log.ticks[tick];
            if (k.at >= moves[i] && k.fresh && k.exposed >= moves[i] + 200) ++settled;
        }
        // The last tick of a reading can share the instant of the next move.
        EXPECT_TRUE(settled == 0 || settled == 3) << "after move " << i << ": " << settled;
        readings += settled == 3;
    }
    EXPECT_EQ(readings, 40);
    EXPECT_GE(r.p.clock.mono - moves.front(), 40 * (200 + 2 * 33));
}

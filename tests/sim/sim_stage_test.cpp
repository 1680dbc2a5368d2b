// The emulator's simulated stage, driven by the program's own moves over a
// real pseudo-terminal: the true knife position it publishes follows the
// drive geometry, the play of each axis and the time of a move.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <set>
#include <thread>

#include "app/registry.h"
#include "stage/drive_geometry.h"
#include "stage/moves.h"
#include "support/fakes.h"
#include "support/stage_emulator_process.h"

LYRNEX_TEST_KIND(integration);

using namespace Qt::StringLiterals;

namespace {

struct Position {
    double x = 0, y = 0;
};

std::optional<Position> readPublished(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QList<QByteArray> parts = f.readAll().simplified().split(' ');
    if (parts.size() != 2) return std::nullopt;
    bool okX = false, okY = false;
    Position p{parts[0].toDouble(&okX), parts[1].toDouble(&okY)};
    if (!okX || !okY) return std::nullopt;
    return p;
}

class SimStage : public ::testing::Test {
protected:
    // Starts the emulator publishing into the temporary folder; the program
    // has the default drive unless the test changed it before.
    void start(QStringList options) {
        options << u"--publish"_s << publishPath();
        ASSERT_TRUE(emu.start(options));
        emu.attach(t);
        registerAllEvents(t);
        MOT_CALC(t);
        G_RES(t);
    }
    QString publishPath() const { return dir.filePath(u"knife.txt"_s); }
    Position published() const {
        auto p = readPublished(publishPath());
        EXPECT_TRUE(p.has_value());
        return p.value_or(Position{});
    }
    Ports portsWithSerial() {
        Ports ports = p.ports();
        ports.serial = emu.serialFactory();
        return ports;
    }

    QTemporaryDir dir;
    StageEmulatorProcess emu;
    FakePorts p;
    Tester t{portsWithSerial()};
};

}  // namespace

TEST_F(SimStage, OriginAndDriveGeometryGiveTheTrueKnife) {
    start({u"--fast"_s, u"--origin-x"_s, u"0.25"_s, u"--origin-y"_s, u"-1.5"_s, u"--pitch-y"_s,
           u"1.0"_s, u"--pulses-y"_s, u"400"_s, u"--gear-y"_s, u"2"_s});
    EXPECT_NEAR(published().x, 0.25, 1e-9);
    EXPECT_NEAR(published().y, -1.5, 1e-9);

    // X on the default drive: the program's 1.000 mm is the stage's.
    XXNN(t, 1000);
    EXPECT_NEAR(published().x, 0.25 + 1.0, 1e-6);
    // Y: the program still assumes the M3 screw (1600 pulses per mm); the
    // stage's M6 screw with gear 2 makes 1600 pulses 2.0 mm.
    YYNN(t, 1000);
    EXPECT_EQ(t.stage.POS_Y_PLS, 1600);
    EXPECT_NEAR(published().y, -1.5 + 2.0, 1e-6);
    YYNN(t, -500);
    EXPECT_NEAR(published().y, -1.5 + 1.0, 1e-6);
}

TEST_F(SimStage, BacklashLosesItsAmountOnAReversalOnly) {
    start({u"--fast"_s, u"--backlash-y"_s, u"0.05"_s});
    // At the start the play is taken up as after a move towards minus.
    struct Step {
        std::int16_t move;  // thousandths of a mm
        double travel;      // of the knife, mm
    } steps[] = {
        {-100, -0.100},               // same direction as the play was taken up
        {200, 0.150},                 // reversal: 0.05 lost
        {100, 0.100},                 // repeat: nothing lost
        {-100, -0.050},               // reversal
        {-100, -0.100},               // repeat
        {-30, -0.030},  {40, 0.000},  // a reversal shorter than the play does not move the knife
        {20, 0.010},
    };
    for (const auto& s : steps) {
        const double before = published().y;
        YYNN(t, s.move);
        ASSERT_EQ(t.st.tout_flg, 0);
        EXPECT_NEAR(published().y - before, s.travel, 1e-6) << s.move;
    }
    EXPECT_NEAR(published().x, 0.0, 1e-12) << "X has no play and did not move";
}

TEST_F(SimStage, SplitLongMoveEndsWhereTheModelSays) {
    start({u"--fast"_s});
    XXNN(t, 30000);  // 48 000 pulses: two commands
    EXPECT_EQ(t.stage.POS_X_PLS, 48000);
    EXPECT_EQ(emu.state(), u"count=15233 dir=F x=48000 y=0"_s);
    EXPECT_NEAR(published().x, 30.0, 1e-6);
    XXNN(t, -30000);
    EXPECT_NEAR(published().x, 0.0, 1e-6);
}

TEST_F(SimStage, MoveTakesItsTimeAndThePositionFollowsOnTheWay) {
    // 1600 pulses at the pulse width 50 (1 ms) take 1.6 s, scaled to 0.4 s.
    start({u"--time-scale"_s, u"0.25"_s});
    std::atomic<bool> done{false};
    std::set<long> seen;  // published X in micrometres
    std::thread watcher([&] {
        while (!done) {
            if (auto p = readPublished(publishPath())) seen.insert(std::lround(p->x * 1000));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    QElapsedTimer clock;
    clock.start();
    XXNN(t, 1000);
    const qint64 ms = clock.elapsed();
    done = true;
    watcher.join();
    EXPECT_GE(ms, 380);
    EXPECT_NEAR(published().x, 1.0, 1e-6);
    const auto between =
        std::count_if(seen.begin(), seen.end(), [](long um) { return um > 0 && um < 1000; });
    EXPECT_GE(between, 1) << "positions on the way are published";
}

#include <gtest/gtest.h>

#include "app/registry.h"
#include "in_process_stage.h"
#include "motion.h"
#include "stage/drive_geometry.h"
#include "stage/moves.h"
#include "support/fakes.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

void feed(StageMotion& m, const char* text, double at) {
    for (const char* p = text; *p; ++p) m.feed(*p, at);
}

}  // namespace

// The stage over time: the knife follows the motor at constant speed during
// the board's move time, and a reversal first takes up the play of the nut.
TEST(StageMotion, KnifeFollowsTheMotorDuringAMoveAndTakesUpThePlay) {
    // 0.000625 mm a pulse, 0.03 mm of play in Y, the knife at 1 mm at pulse 0.
    StageMotion m(StageAxis(0.000625, 0, 0), StageAxis(0.000625, 0.03, 1.0));
    // 1600 pulses "R" on Y: 1 mm away from the mirror, 1600 x 50 x 0.02 ms.
    feed(m, "C1600RY", 0);
    EXPECT_DOUBLE_EQ(m.motionEndMs(), 1600);
    const struct {
        double at, y;
    } cases[] = {
        {-5, 1.0},
        {0, 1.0},
        {800, 1.47},
        {1600, 1.97},
        {1900, 1.97},
        // Back to pulse 0 from 2000 ms: the first 0.03 mm only take up the play.
        {2016, 1.97},
        {2048, 1.97},
        {2800, 1.5},
        {3600, 1.0},
        {9999, 1.0},
    };
    feed(m, "FY", 2000);
    for (const auto& c : cases) {
        EXPECT_NEAR(m.knifeAt(c.at).y, c.y, 1e-9) << c.at;
        EXPECT_EQ(m.knifeAt(c.at).x, 0.0);
    }
    EXPECT_NEAR(m.knifeAtRest().y, 1.0, 1e-9);
    EXPECT_EQ(positionLine(m.knifeAtRest()), "0.000000 1.000000\n");
}

// The program's own jog on the in-process stage: the knife moves as the
// program's model says, and the exchange takes the line's and the move's time
// on the program's clock.
TEST(StageMotion, InProcessStageAnswersTheProgramOnItsClock) {
    FakePorts p;
    InProcessStage stage(p.clock, StageAxis(0.5 / 800, 0, 0), StageAxis(0.5 / 800, 0, 2.0));
    Ports ports = p.ports();
    ports.serial = &stage;
    Tester t(ports);
    registerAllEvents(t);
    t.st.COMX = u"COM1"_s;
    t.st.ports_map[t.st.COMX] = u"in-process"_s;
    t.st.COM_INIT = 1;
    MOT_CALC(t);
    const qint64 start = p.clock.mono;
    YYNN(t, 100);  // +0.1 mm: 160 pulses
    EXPECT_TRUE(p.op.texts().isEmpty()) << p.op.texts().join(u'|').toStdString();
    EXPECT_EQ(t.st.tout_flg, 0);
    EXPECT_NEAR(stage.knifeAt(static_cast<double>(p.clock.mono)).y, 2.1, 1e-9);
    EXPECT_NEAR(t.st.POS_Y_MM, 0.1, 1e-9);
    // Each character: its echo, then the link's 50 ms; the move letter
    // 160 x 50 x 0.02 ms more.
    const qint64 took = p.clock.mono - start;
    EXPECT_GE(took, 160 + 50 * static_cast<qint64>(t.st.CMD_TEXT.size()));
    EXPECT_LT(took, 160 + 60 * static_cast<qint64>(t.st.CMD_TEXT.size()));
}

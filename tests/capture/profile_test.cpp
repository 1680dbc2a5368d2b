#include "capture/profile.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "app/registry.h"
#include "capture/frame_tick.h"
#include "core/windows/main_window.h"
#include "support/capture_fakes.h"

LYRNEX_TEST_KIND(unit);

namespace {

// A Tester whose frame no source refreshes: the tests paint it by hand.
struct ProfileFixture : ::testing::Test {
    FakePorts p;
    Tester t{p.ports()};
    ProfileFixture() {
        registerAllEvents(t);
        t.st.f_stop = 1;
        t.st.C_stop = 1;
        t.st.DFW = 10000000;
        // The profile alone: the zone analysis (on from the start) would draw
        // its markers over the rows sampled here.
        t.ui[MainWindow::Check1].checked = 0;
        place(160, 120, 0, 0);
    }
    void place(int x, int y, int rad, int band) {
        Form& m = t.main();
        m[MainWindow::Xmirr].value = x;
        m[MainWindow::Ymirr].value = y;
        m[MainWindow::Rad].value = rad;
        m[MainWindow::band].value = band;
    }
    // Grey level g with green and blue that must not count.
    void setGrey(int x, int y, int g) { t.frame.image().setPixel(x, y, qRgb(g, 200, 100)); }
};

using Offsets = std::set<std::pair<int, int>>;

Offsets patternOf(int level) {
    Offsets s = {{0, 0}};
    if (level == 2 || level == 3 || level == 4)
        for (int dy : {-2, -1, 1, 2}) s.insert({0, dy});
    if (level == 3 || level == 4) {
        for (int dy : {-4, -3, 3, 4}) s.insert({0, dy});
        s.insert({-1, 0});
        s.insert({1, 0});
    }
    if (level == 4)
        for (auto d : {std::pair{-1, 1}, {-1, -1}, {1, 1}, {1, -1}}) s.insert(d);
    return s;
}

}  // namespace

// Each pixel of a 5 x 11 window is lit alone: it must count exactly when it
// belongs to the level's pattern, with the pattern's size as the divisor.
TEST_F(ProfileFixture, SamplingPatterns_ReadExactlyTheirPixels) {
    for (int level : {0, 1, 2, 3, 4, 5}) {
        t.st.dot_s = static_cast<std::int16_t>(level);
        const Offsets pat = patternOf(level);
        for (int dx = -2; dx <= 2; ++dx) {
            for (int dy = -5; dy <= 5; ++dy) {
                t.frame.image().fill(Qt::black);
                setGrey(160 + dx, 120 + dy, 240);
                FrameTick(t);
                const bool in = pat.count({dx, dy}) != 0;
                const double want = in ? 240.0 / static_cast<double>(pat.size()) * 5 / 8 : 0;
                EXPECT_DOUBLE_EQ(t.st.prof_raw[0], want)
                    << "dot_s " << level << " at " << dx << "," << dy;
            }
        }
    }
}

TEST_F(ProfileFixture, Sampling_AveragesGreyLevelsOfLevelFour) {
    t.st.dot_s = 4;
    t.frame.image().fill(qRgb(80, 0, 0));
    setGrey(160, 124, 230);  // one pixel of the 15 brighter by 150
    FrameTick(t);
    EXPECT_DOUBLE_EQ(t.st.prof_raw[0], (80.0 + 150.0 / 15) * 5 / 8);
}

TEST_F(ProfileFixture, RowsAboveTheImage_ReadWhite_RowsBelowTheFrame_ReadTheGraphBand) {
    t.st.dot_s = 2;
    place(50, 0, 0, 0);  // rows -2 and -1 lie outside the area
    FrameTick(t);
    EXPECT_DOUBLE_EQ(t.st.prof_raw[0], 2 * 255.0 / 5 * 5 / 8);

    t.frame.fillBlack(0, 0, 319, 430);
    setGrey(50, 241, 100);  // the graph band, below the frame
    place(50, 239, 0, 0);
    FrameTick(t);
    EXPECT_DOUBLE_EQ(t.st.prof_raw[0], 100.0 / 5 * 5 / 8);
}

TEST_F(ProfileFixture, ColumnsBeyondTheImage_ReadWhiteUpTo322_AndStayUntouchedFurther) {
    t.st.prof_raw.fill(-7);
    t.st.prof_flt.fill(-7);
    place(300, 120, 30, 0);  // i = 20 ... 22 are x = 320 ... 322
    FrameTick(t);
    EXPECT_DOUBLE_EQ(t.st.prof_raw[19], 0);
    for (int i = 20; i <= 22; ++i) {
        EXPECT_DOUBLE_EQ(t.st.prof_raw[i], 255.0 * 5 / 8) << i;
        EXPECT_DOUBLE_EQ(t.st.prof_flt[i], 255.0 * 5 / 8) << i;
    }
    for (int i = 23; i <= 30; ++i) {
        EXPECT_DOUBLE_EQ(t.st.prof_raw[i], -7) << i;
        EXPECT_DOUBLE_EQ(t.st.prof_flt[i], -7) << i;
    }

    t.st.prof_raw.fill(-7);
    place(10, 120, 30, 0);  // x < 0 for i < -10
    FrameTick(t);
    EXPECT_DOUBLE_EQ(t.st.prof_raw[-11], -7);
    EXPECT_DOUBLE_EQ(t.st.prof_raw[-10], 0);
}

TEST_F(ProfileFixture, FilterWithCoefficientOne_FollowsTheRawProfile_WithZero_NeverMoves) {
    place(160, 120, 5, 0);
    t.frame.image().fill(qRgb(160, 0, 0));
    t.capture.prof_f1.fill(3);
    t.capture.prof_f2.fill(4);
    t.st.prof_flt.fill(5);
    t.st.DFW = 0;
    FrameTick(t);
    FrameTick(t);
    EXPECT_DOUBLE_EQ(t.st.prof_raw[2], 100);
    EXPECT_DOUBLE_EQ(t.capture.prof_f1[2], 3);
    EXPECT_DOUBLE_EQ(t.capture.prof_f2[2], 4);
    EXPECT_DOUBLE_EQ(t.st.prof_flt[2], 5);

    t.st.DFW = 10000000;
    FrameTick(t);
    for (const Profile* p : {&t.capture.prof_f1, &t.capture.prof_f2, &t.st.prof_flt})
        EXPECT_DOUBLE_EQ((*p)[2], 100);
}

TEST_F(ProfileFixture, Filter_EachStageUsesTheNewValueOfTheStageBefore) {
    place(160, 120, 0, 0);
    t.frame.image().fill(qRgb(128, 0, 0));  // v = 80
    t.st.DFW = 5000000;
    FrameTick(t);
    EXPECT_DOUBLE_EQ(t.capture.prof_f1[0], 40);
    EXPECT_DOUBLE_EQ(t.capture.prof_f2[0], 20);
    EXPECT_DOUBLE_EQ(t.st.prof_flt[0], 10);
    FrameTick(t);
    EXPECT_DOUBLE_EQ(t.capture.prof_f1[0], 60);
    EXPECT_DOUBLE_EQ(t.capture.prof_f2[0], 40);
    EXPECT_DOUBLE_EQ(t.st.prof_flt[0], 25);
}

TEST_F(ProfileFixture, ZoneValues_ComeFromCentreAndBand_ABandBeyondTheProfileReadsZero) {
    t.st.KIDOGF = 0;
    place(160, 120, 60, 40);
    for (int x = 0; x < 320; ++x)
        for (int y = 0; y < 240; ++y) setGrey(x, y, x / 2);
    t.st.DFW = 5000000;
    t.st.DFCHK = 1;
    FrameTick(t);
    EXPECT_DOUBLE_EQ(t.st.lum_c, 80 * 5.0 / 8);
    EXPECT_DOUBLE_EQ(t.st.lum_l, 60 * 5.0 / 8);
    EXPECT_DOUBLE_EQ(t.st.lum_r, 100 * 5.0 / 8);
    EXPECT_DOUBLE_EQ(t.st.lum_d, 40 * 5.0 / 8);
    EXPECT_DOUBLE_EQ(t.st.lum_fc, t.st.prof_flt[0]);
    EXPECT_DOUBLE_EQ(t.st.lum_fl, t.st.prof_flt[-40]);
    EXPECT_DOUBLE_EQ(t.st.lum_fr, t.st.prof_flt[40]);
    EXPECT_DOUBLE_EQ(t.st.lum_fd, t.st.prof_flt[40] - t.st.prof_flt[-40]);

    t.ui[MainWindow::band].value = 171;
    FrameTick(t);
    EXPECT_EQ(t.st.lum_l, 0);
    EXPECT_EQ(t.st.lum_fr, 0);
}

// The measurement reads the zone values of every frame, with the display off
// (Check1 unticked) too; with the filter off they are the frame's own values.
TEST_F(ProfileFixture, ZoneValues_EveryFrameWithTheDisplayOff_FilterOffReadsTheFrame) {
    t.st.KIDOGF = 0;
    t.st.DFCHK = 0;
    t.st.DFW = 5000000;
    place(160, 120, 60, 40);
    for (int grey : {40, 120}) {
        for (int x = 0; x < 320; ++x)
            for (int y = 0; y < 240; ++y) setGrey(x, y, x < 160 ? grey : 200 - grey);
        FrameTick(t);
        const double left = grey * 5.0 / 8, right = (200 - grey) * 5.0 / 8;
        EXPECT_DOUBLE_EQ(t.st.lum_d, right - left) << grey;
        EXPECT_DOUBLE_EQ(t.st.lum_fd, right - left) << grey;
        EXPECT_DOUBLE_EQ(t.st.lum_fl, left) << grey;
        EXPECT_DOUBLE_EQ(t.st.lum_fr, right) << grey;
    }
}

// Y = 0.25 puts the outer breakpoints on halves: a = -104.5 -> -104 and
// e = 84.5 -> 84 (the even neighbours).
TEST_F(ProfileFixture, SimulatedProfile_BreakpointsMoveWithTheKnife) {
    place(160, 120, 100, 0);
    t.st.KIDOGF = 1;
    t.st.POS_Y_MM = 0.25;
    t.st.POS_X_MM = 0.01;
    t.capture.prof_f1.fill(-1);
    t.st.DFW = 0;  // the sampled filter stages keep their values
    FrameTick(t);
    const double gain = 1 + 0.25 / 100 * 8 - 0.01 * 30;
    const std::pair<int, double> want[] = {
        {-100, 5 + 160.0 * 4 / 17},  // ramp up from a = -104 to b = -87
        {-88, 5 + 160.0 * 16 / 17},
        {-87, 165},
        {-5, 165},
        {-4, 165 - 160.0 * 1 / 10},  // ramp down from c = -5 to d = 5
        {0, 85},
        {5, 5},
        {84, 5},
        {85, 5 + 160.0 * 1 / 20},  // ramp up from e = 84 to f = 104
        {100, 5 + 160.0 * 16 / 20},
    };
    for (auto [i, v] : want) {
        EXPECT_NEAR(t.st.prof_raw[i], v * gain, 1e-9) << i;
        EXPECT_EQ(t.st.prof_flt[i], t.st.prof_raw[i]) << i;
    }
    EXPECT_EQ(t.capture.prof_f1[0], -1);

    // The knife further out moves the outer edges outwards: at Y = 1 the
    // left edge ramp starts at a = -118, so -100 is already bright.
    t.st.POS_Y_MM = 1;
    t.st.POS_X_MM = 0;
    FrameTick(t);
    EXPECT_NEAR(t.st.prof_raw[-100], 165 * 1.08, 1e-9);
    EXPECT_NEAR(t.st.prof_raw[70], 5 * 1.08, 1e-9);  // e = 98
    EXPECT_NEAR(t.st.prof_raw[100], (5 + 160.0 * 2 / 20) * 1.08, 1e-9);
}

namespace {
// Runs a tick from inside the tick's event pump, as a late Timer1 would.
class ReentrantPump final : public EventPump {
public:
    Tester* t = nullptr;
    int calls = 0;
    void processEvents() override {
        if (++calls < 3) FrameTick(*t);
    }
};
}  // namespace

TEST(FrameTickTest, TickAskedForWhileOneRuns_IsDropped) {
    FakePorts p;
    ReentrantPump pump;
    Tester t(Ports{p.op, p.clock, pump, p.os});
    pump.t = &t;
    t.st.C_stop = 1;
    FrameTick(t);
    EXPECT_EQ(t.capture.rcnt, 1);
    EXPECT_EQ(pump.calls, 1);
    FrameTick(t);  // the guard is released after a tick
    EXPECT_EQ(t.capture.rcnt, 2);
}

TEST(FrameTickTest, Timer1_RunsTheTick) {
    FakePorts p;
    Tester t(p.ports());
    registerAllEvents(t);
    t.st.C_stop = 1;
    EXPECT_TRUE(t.events.fire(MainWindow::Timer1, Event::Timer));
    EXPECT_EQ(t.capture.rcnt, 1);
}

/*
 * Tests for screen-grab input, where each FrameTick copies a screen area into the frame at a
 * position taken from the mouse, the CURPOS scroll bars or a fixed point. The fixture sets G_CUT_F
 * and rf_rate 50 and fills CURPOS's boxes with the memory threshold and the stillness count, which
 * are read on every grab. The fake screen records each grab's position, so tick() returns where
 * this tick grabbed, or (-1, -1) when it skipped. The cases cover saving a still mouse position,
 * the scroll-bar mode and its clamp, skipping on low memory, the refresh interval, and the fixed
 * position.
 */
#include <gtest/gtest.h>

#include "app/registry.h"
#include "capture/capture_commands.h"
#include "capture/frame_sources.h"
#include "capture/frame_tick.h"
#include "core/windows/curpos.h"
#include "core/windows/main_window.h"
#include "core/windows/rifrate.h"
#include "support/capture_fakes.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

struct GrabFixture : ::testing::Test {
    CaptureFakePorts p;
    Tester t{p.ports()};
    Form& cp = t.ui[CURPOS::window];
    GrabFixture() {
        registerAllEvents(t);
        t.st.G_CUT_F = 1;
        t.st.rf_rate = 50;
        cp[CURPOS::Text1].text = u"1024"_s;  // RMEM in KB
        cp[CURPOS::Text2].text = u"3"_s;     // cmax
    }
    QPoint lastGrab() const {
        // (-1, -1) marks that nothing was grabbed.
        return p.screen.grabs.empty() ? QPoint(-1, -1) : p.screen.grabs.back();
    }
    // Grabs one tick and returns where.
    QPoint tick() {
        // Comparing the grab count before and after tells a skipped tick from one that grabbed
        // again at the previous position.
        const auto before = p.screen.grabs.size();
        FrameTick(t);
        return p.screen.grabs.size() == before ? QPoint(-1, -1) : lastGrab();
    }
};

}  // namespace

// With cmax 3 the position is saved on the fourth still tick (fix_f 1). It is held for three ticks
// after the mouse moves, and then the grab follows the mouse again.
TEST_F(GrabFixture, MouseStillForMoreThanCmaxTicks_SavesThePosition_ForCmaxTicks) {
    p.screen.mouse = {50, 60};
    EXPECT_EQ(tick(), QPoint(50, 60));  // moved from (0, 0): not still
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(tick(), QPoint(50, 60));
        // CCount counts consecutive ticks with the mouse at the same position.
        EXPECT_EQ(t.capture.CCount, i);
        EXPECT_EQ(t.capture.fix_f, 0);
    }
    EXPECT_EQ(tick(), QPoint(50, 60));  // the fourth still tick exceeds cmax = 3
    EXPECT_EQ(t.capture.fix_f, 1);
    EXPECT_EQ(cp[CURPOS::Label5].text, u"マウス位置保存"_s);

    p.screen.mouse = {400, 300};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tick(), QPoint(50, 60)) << i;  // held for cmax ticks
    EXPECT_EQ(t.capture.fix_f, 0);
    EXPECT_EQ(cp[CURPOS::Label5].text, QString());
    EXPECT_EQ(tick(), QPoint(400, 300));  // then it follows the mouse again
    EXPECT_EQ(cp[CURPOS::Label7].text, u"マウス"_s);
    // In mouse mode the xp scroll bar is disabled.
    EXPECT_FALSE(cp[CURPOS::xp].enabled);
}

// With cmax 0 a single still tick saves the position (1 > 0), and the saved position lasts for one
// tick.
TEST_F(GrabFixture, StillnessCountBelowOne_HoldsASavedPositionForOneTickOnly) {
    cp[CURPOS::Text2].text = u"0"_s;
    p.screen.mouse = {10, 20};
    tick();
    tick();  // still once: 1 > 0, saved
    ASSERT_EQ(t.capture.fix_f, 1);
    p.screen.mouse = {30, 40};
    EXPECT_EQ(tick(), QPoint(10, 20));
    EXPECT_EQ(t.capture.fix_f, 0);
    EXPECT_EQ(tick(), QPoint(30, 40));
}

// Scroll bars at 1000 and 600 clamp to 703 and 527. The mouse gets the same upper clamp, but
// negative positions pass unclamped.
TEST_F(GrabFixture, ScrollBarMode_GrabsAtTheBars_AndClampsTheFarEdges) {
    t.events.fire(CURPOS::Command1, Event::Click);  // 切替: to the scroll bars
    EXPECT_EQ(cp[CURPOS::Label7].text, u"スクロールバー"_s);
    t.ui[CURPOS::xp].value = 1000;
    t.events.fire(CURPOS::xp, Event::Change);
    t.ui[CURPOS::yp].value = 600;
    t.events.fire(CURPOS::yp, Event::Change);
    EXPECT_EQ(tick(), QPoint(703, 527));
    EXPECT_TRUE(cp[CURPOS::xp].enabled);
    // CCount stays 0 in scroll-bar mode.
    EXPECT_EQ(t.capture.CCount, 0);

    t.events.fire(CURPOS::Command1, Event::Click);  // back to the mouse
    p.screen.mouse = {704, 528};
    EXPECT_EQ(tick(), QPoint(703, 527));
    p.screen.mouse = {-20, -30};  // lower values are not clamped
    EXPECT_EQ(tick(), QPoint(-20, -30));
}

// Switching to the scroll bars copies fix_x and fix_y into xp and into cpx and cpy.
TEST_F(GrabFixture, SwitchToScrollBars_StartsFromTheSavedPosition) {
    t.capture.fix_x = 123;
    t.capture.fix_y = 45;
    t.events.fire(CURPOS::Command1, Event::Click);
    EXPECT_EQ(cp[CURPOS::xp].value, 123);
    EXPECT_EQ(t.capture.cpx, 123);
    EXPECT_EQ(t.capture.cpy, 45);
    EXPECT_EQ(tick(), QPoint(123, 45));
}

// Free memory of exactly RMEM, 1024 KB, is not above the threshold, so the grab is skipped and
// Timer1 slows to kLowMemoryIntervalMs. With 512 more bytes the grab resumes and Timer1 returns to
// rf_rate.
TEST_F(GrabFixture, ShortMemory_SlowsTheTimerAndSkipsTheGrab_UntilMemoryIsFree) {
    t.ui[MainWindow::Timer1].value = 50;
    p.memory.bytes = 1024 * 1024;  // exactly RMEM: not more than the threshold
    EXPECT_EQ(tick(), QPoint(-1, -1));
    EXPECT_EQ(t.ui[MainWindow::Timer1].value, kLowMemoryIntervalMs);
    // The label shows free memory in KB: 1024 * 1024 bytes is 1024, and 512 bytes more is 1024.5.
    EXPECT_EQ(cp[CURPOS::Label4].text, u"残ﾒﾓﾘ: 1024  KB"_s);

    p.memory.bytes = 1024 * 1024 + 512;
    EXPECT_NE(tick(), QPoint(-1, -1));
    EXPECT_EQ(t.ui[MainWindow::Timer1].value, 50);
    EXPECT_EQ(cp[CURPOS::Label4].text, u"残ﾒﾓﾘ: 1024.5  KB"_s);
}

// The interval set in the rifrate dialog stays in force while the screen is
// grabbed: the grab sets the timer from rf_rate, not from a copy taken at start.
TEST_F(GrabFixture, IntervalSetInTheDialog_HoldsWhileGrabbing) {
    ASSERT_NE(tick(), QPoint(-1, -1));
    EXPECT_EQ(t.ui[MainWindow::Timer1].value, 50);
    OpenRefreshRateDialog(t);
    t.ui[rifrate::Text1].text = u"120"_s;
    // RefreshRateSet stores 120 in rf_rate, and the next grab sets Timer1 from it.
    RefreshRateSet(t);
    ASSERT_NE(tick(), QPoint(-1, -1));
    EXPECT_EQ(t.ui[MainWindow::Timer1].value, 120);
}

// 2048.5kb reads as 2048. 99999999999 and 40000 do not fit RMEM and cmax, so 2048 and 7 stay.
TEST_F(GrabFixture, BoxesAreReadOnEveryGrab_NumbersTheMembersCannotHoldKeepThePreviousValue) {
    cp[CURPOS::Text1].text = u"2048.5kb"_s;
    cp[CURPOS::Text2].text = u"7"_s;
    tick();
    EXPECT_EQ(t.st.RMEM, 2048);
    EXPECT_EQ(t.st.cmax, 7);
    cp[CURPOS::Text1].text = u"99999999999"_s;
    cp[CURPOS::Text2].text = u"40000"_s;
    tick();
    EXPECT_EQ(t.st.RMEM, 2048);
    EXPECT_EQ(t.st.cmax, 7);
}

// Command2 fixes the position. The grab then uses grab_pos and skips the memory check even with 0
// bytes free, and a second click clears cpfix.
TEST_F(GrabFixture, FixedPosition_GrabsWithoutChecks) {
    t.events.fire(CURPOS::Command2, Event::Click);  // 位置固定
    EXPECT_EQ(cp[CURPOS::Label5].text, u"位置固定完。リソースチェックなし。"_s);
    t.capture.grab_pos = {11, 22};
    p.memory.bytes = 0;
    p.screen.mouse = {300, 300};
    EXPECT_EQ(tick(), QPoint(11, 22));
    EXPECT_EQ(t.capture.grab_pos, (CaptureState::ScreenPos{11, 22}));
    t.events.fire(CURPOS::Command2, Event::Click);
    EXPECT_EQ(t.capture.cpfix, 0);
}

// Both corners of the frame read 77, the mouse x. While Check1 is ticked the graph band below row
// 239 is blacked, and once unticked it keeps its 90.
TEST_F(GrabFixture, GrabLandsOnTheFrameRows_GraphBandBlackedWhileCheck1IsTicked) {
    t.frame.image().fill(qRgb(90, 90, 90));
    t.ui[MainWindow::Check1].checked = 1;
    t.st.border_flg = 0;  // no mirror circle over the corner pixels read below
    t.st.disp_gxy = 0;    // nor the position stamp, whose date reaches into the graph band
    p.screen.mouse = {77, 5};
    tick();
    EXPECT_EQ(t.frame.grey(0, 0), 77);
    EXPECT_EQ(t.frame.grey(319, 239), 77);
    EXPECT_EQ(t.frame.grey(0, 240), 0);
    EXPECT_EQ(t.frame.grey(319, 430), 0);

    t.ui[MainWindow::Check1].checked = 0;
    t.frame.image().fill(qRgb(90, 90, 90));
    tick();
    EXPECT_EQ(t.frame.grey(5, 300), 90);
}

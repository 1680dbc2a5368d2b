/*
 * GUI tests that build real Qt windows through WindowManager on top of fake capture ports, then
 * drive them with clicks, typed keys and scroll-bar moves. Each test fires a main-window event to
 * open a child window and calls refreshAll so its widgets exist and show. It then finds the
 * widgets by the control's design name and checks that user input reaches the state fields, the
 * capture counters or the fake camera.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include "app/registry.h"
#include "capture/capture_startup.h"
#include "core/windows/curpos.h"
#include "core/windows/main_window.h"
#include "core/windows/rifrate.h"
#include "core/windows/videoqual.h"
#include "support/capture_fakes.h"
#include "ui/window_manager.h"

LYRNEX_TEST_KIND(gui);

using namespace Qt::StringLiterals;

namespace {

struct WindowFixture : ::testing::Test {
    CaptureFakePorts p;
    Tester t{p.ports()};
    WindowManager wm{t};
    WindowFixture() {
        registerAllEvents(t);
        registerWindows(wm);
        wm.build(MainWindow::window);
    }
    template <typename W>
    W* find(ControlId c) {
        QWidget* w = wm.window(*c.window);
        return w ? w->findChild<W*>(QString::fromUtf8(c.name())) : nullptr;
    }
};

}  // namespace

TEST_F(WindowFixture, Curpos_ShowsItsTextsAndSwitchesToTheScrollBarsOnClick) {
    // G_CUT_F is set before IMGSET fires; the position window's scroll bars then span 0 to 1023
    // and 0 to 767.
    t.st.G_CUT_F = 1;
    t.events.fire(MainWindow::IMGSET, Event::Click);
    wm.refreshAll();
    QWidget* w = wm.window(CURPOS::window);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), u"画像取込位置"_s);
    EXPECT_EQ(find<QLabel>(CURPOS::Label1)->text(), u"最低ﾒﾓﾘ(KB)"_s);
    EXPECT_EQ(find<QScrollBar>(CURPOS::xp)->maximum(), 1023);
    EXPECT_EQ(find<QScrollBar>(CURPOS::yp)->maximum(), 767);
    auto* sw = find<QPushButton>(CURPOS::Command1);
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(sw->text(), u"切替"_s);
    // The switch button sets capture.pnt to 1 and relabels Label7, after which moving xp writes
    // straight into capture.cpx.
    QTest::mouseClick(sw, Qt::LeftButton);
    EXPECT_EQ(t.capture.pnt, 1);
    EXPECT_EQ(find<QLabel>(CURPOS::Label7)->text(), u"スクロールバー"_s);
    find<QScrollBar>(CURPOS::xp)->setValue(321);
    EXPECT_EQ(t.capture.cpx, 321);
}

TEST_F(WindowFixture, Rifrate_ShowsTheNoteAndAppliesTheTypedInterval) {
    t.events.fire(MainWindow::rifratef, Event::Click);
    wm.refreshAll();
    auto* note = find<QLabel>(rifrate::Label2);
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->text().startsWith(u"【注】"_s));
    auto* box = find<QLineEdit>(rifrate::Text1);
    box->clear();
    // Text1 is cleared first so the typed 120 is the whole entry that Command1 applies; Command2
    // then closes the window.
    QTest::keyClicks(box, u"120"_s);
    QTest::mouseClick(find<QPushButton>(rifrate::Command1), Qt::LeftButton);
    EXPECT_EQ(t.st.rf_rate, 120);
    QTest::mouseClick(find<QPushButton>(rifrate::Command2), Qt::LeftButton);
    EXPECT_FALSE(wm.window(rifrate::window)->isVisible());
}

TEST_F(WindowFixture, ImageQuality_MovingABarSetsTheCameraAtOnce) {
    p.camera.names = {u"Cam"_s};
    p.camera.controls = {{9, u"Contrast"_s, 0, 64, 32}};
    t.events.fire(MainWindow::IMAGE__AJST, Event::Click);
    wm.refreshAll();
    auto* bar = find<QScrollBar>(VIDEOQUAL::Ctl1);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->value(), 32);
    EXPECT_EQ(bar->maximum(), 64);
    // With one camera control, only the first bar is shown, and setValue alone, with no separate
    // event fired, updates the camera and Val1.
    EXPECT_FALSE(find<QScrollBar>(VIDEOQUAL::Ctl2)->isVisibleTo(wm.window(VIDEOQUAL::window)));
    bar->setValue(50);
    EXPECT_EQ(p.camera.controls[0].value, 50);
    EXPECT_EQ(find<QLabel>(VIDEOQUAL::Val1)->text(), u"50"_s);
}

TEST_F(WindowFixture, Timer1OfTheMainWindow_DrivesTheFrameTicks_AndRfGraphStopsThem) {
    t.st.C_stop = 1;
    t.st.rf_rate = 10;
    // With rf_rate 10, the timer must tick more than three times in 200 ms of event processing;
    // after RF_graph, the count must not move for 100 ms.
    StartupFrameTimer(t);
    wm.refreshAll();
    QTest::qWait(200);
    EXPECT_GT(t.capture.rcnt, 3);
    t.events.fire(MainWindow::RF_graph, Event::Click);
    wm.refreshAll();
    const auto stopped = t.capture.rcnt;
    QTest::qWait(100);
    EXPECT_EQ(t.capture.rcnt, stopped);
}

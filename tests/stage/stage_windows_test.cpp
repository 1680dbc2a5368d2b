#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include "core/windows/data.h"
#include "core/windows/main_window.h"
#include "core/windows/workinf.h"
#include "core/windows/xymove.h"
#include "stage_fixture.h"
#include "ui/jog_keys.h"
#include "ui/window_manager.h"

LYRNEX_TEST_KIND(gui);

using namespace Qt::StringLiterals;

namespace {

class StageWindows : public StageTest {
protected:
    StageWindows() : wm(t) {
        registerWindows(wm);
        main = wm.build(MainWindow::window);
        installJogKeys(t, main, [this] { wm.refreshAll(); });
        t.main().shown = true;
        wm.refreshAll();
    }
    template <typename W>
    W* find(QWidget* window, const char* name) {
        return window->findChild<W*>(QString::fromUtf8(name));
    }

    WindowManager wm;
    QWidget* main = nullptr;
};

TEST_F(StageWindows, JogButtonClick_ShowsXUnderXAndYUnderY) {
    auto* xp = find<QPushButton>(main, "XP1P");
    ASSERT_NE(xp, nullptr);
    ASSERT_TRUE(xp->isEnabled());
    QTest::mouseClick(xp, Qt::LeftButton);
    QTest::mouseClick(find<QPushButton>(main, "YM10"), Qt::LeftButton);
    EXPECT_EQ(find<QLabel>(main, "Label18")->text(), u"1.000mm"_s);
    EXPECT_EQ(find<QLabel>(main, "Label17")->text(), u"-0.100mm"_s);
    EXPECT_EQ(log.commands(), (QStringList{u"C1600FX"_s, u"C160Y"_s}));
}

// A key that a label ignores travels up to the window: it must move once.
TEST_F(StageWindows, ArrowKeyAnywhereInMainWindow_MovesOnce) {
    QTest::keyClick(find<QLabel>(main, "Label17"), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(find<QLabel>(main, "Label18")->text(), u"0.001mm"_s);
    QTest::keyClick(find<QLineEdit>(main, "Text1"), Qt::Key_Right);
    EXPECT_EQ(find<QLabel>(main, "Label18")->text(), u"0.002mm"_s);
    QTest::keyClick(find<QLineEdit>(main, "Text1"), Qt::Key_A);
    EXPECT_EQ(log.size(), 2u);
}

// The first plain arrow after start moves the knife and shows it, take-up
// included where the jog button of that direction has it.
TEST_F(StageWindows, FirstPlainArrowAfterStart_MovesAsItsJogButton) {
    t.st.BACKF_SB = 1;
    t.st.BACKY_SB = 30;
    QTest::keyClick(main, Qt::Key_Down);
    EXPECT_EQ(find<QLabel>(main, "Label17")->text(), u"0.010mm"_s);
    EXPECT_EQ(log.size(), 3u) << "the move and the two take-up steps";
    QTest::keyClick(main, Qt::Key_Left);
    EXPECT_EQ(find<QLabel>(main, "Label18")->text(), u"-0.001mm"_s);
}

TEST_F(StageWindows, XyWindow_OpensWithMainBarsAndItsButtonsJog) {
    Control& rad = t.ui[MainWindow::Rad];
    rad.min = 1;
    rad.max = 160;
    rad.value = 150;
    ASSERT_TRUE(t.events.fire(MainWindow::XYMENU, Event::Click));
    wm.refreshAll();
    QWidget* xy = wm.window(XYMOVE::window);
    ASSERT_NE(xy, nullptr);
    EXPECT_TRUE(xy->isVisible());
    EXPECT_EQ(xy->windowTitle(), u"XＹ"_s);
    auto* rad8 = find<QScrollBar>(xy, "Rad8");
    EXPECT_EQ(rad8->maximum(), 160);
    EXPECT_EQ(rad8->value(), 150);
    QTest::mouseClick(find<QPushButton>(xy, "Command8"), Qt::LeftButton);
    EXPECT_EQ(find<QLabel>(main, "Label18")->text(), u"-1.000mm"_s);
    QTest::mouseClick(find<QPushButton>(xy, "Command15"), Qt::LeftButton);
    EXPECT_FALSE(xy->isVisible());
}

// The XY window's record and zone buttons act as the main window's: one
// record per "記録", one taken back per "取消", one zone step per click.
TEST_F(StageWindows, XyWindow_RecordAndZoneButtonsActAsTheMainOnes) {
    TesterState& s = t.st;
    s.M_R2 = 200;
    s.M_R_P = 150;
    s.max_zone = 140;
    s.inc_zone_p = 10;
    s.pos_zone = 3;
    s.pos_zone_p = 120;
    ASSERT_TRUE(t.events.fire(MainWindow::XYMENU, Event::Click));
    wm.refreshAll();
    QWidget* xy = wm.window(XYMOVE::window);
    ASSERT_NE(xy, nullptr);
    auto press = [&](const char* name) {
        auto* b = find<QPushButton>(xy, name);
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    };

    press("Command8");  // X -1.00
    press("Command18");
    press("Command18");
    ASSERT_EQ(s.records.n_kiroku, 2);
    EXPECT_DOUBLE_EQ(s.records[1].knife_x, -1.0);
    EXPECT_EQ(s.records[1].zone_no, 3);
    EXPECT_TRUE(t.ui[DATA::window].shown);
    press("Command22");
    EXPECT_EQ(s.records.n_kiroku, 1);

    press("Command16");
    EXPECT_EQ(s.pos_zone, 2);
    EXPECT_EQ(s.pos_zone_p, 130);
    press("Command17");
    press("Command17");
    EXPECT_EQ(s.pos_zone, 4);
    EXPECT_EQ(s.pos_zone_p, 110);
    EXPECT_EQ(t.ui[MainWindow::band].value, 110);
}

// WORKINF passes its keys on to the main window, whose key filter moves the
// stage: one arrow press there is one move, wherever the focus is.
TEST_F(StageWindows, ArrowKeyInWorkInf_MovesOnce) {
    ASSERT_TRUE(t.events.fire(MainWindow::WORK_INF_DISP, Event::Click));
    wm.refreshAll();
    QWidget* wi = wm.window(WORKINF::window);
    ASSERT_NE(wi, nullptr);
    ASSERT_TRUE(wi->isVisible());
    QTest::keyClick(find<QPushButton>(wi, "Command1"), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(log.commands(), QStringList{u"C2FX"_s});
    QTest::keyClick(wi, Qt::Key_Left, Qt::ControlModifier);
    QTest::keyClick(find<QLabel>(wi, "Label3"), Qt::Key_Down);
    QTest::keyClick(wi, Qt::Key_A);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(find<QLabel>(main, "Label18")->text(), u"-0.009mm"_s);
    EXPECT_TRUE(wi->isVisible()) << "the key did not reach the hide button";
}

// A held arrow key with a controller that answers each move after 300 ms:
// the repeats that came while a move was exchanged are dropped, so motion
// stops when the key is released; a press of its own still moves once.
TEST_F(StageWindows, HeldArrowKey_RepeatsDuringAMoveAreDropped) {
    // Each exchange with the board takes 300 ms.
    log.line.onOpen = [this, recorded = log.line.onOpen] {
        if (recorded) recorded();
        p.clock.mono += 300;
    };
    auto press = [&](quint64 ts, bool repeat) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier, QString(), repeat);
        e.setTimestamp(ts);
        QApplication::sendEvent(main, &e);
    };
    press(1000, false);  // moves until 1300
    for (quint64 ts = 1030; ts <= 1290; ts += 30) press(ts, true);
    press(1310, true);  // after the first move: moves until 1610
    for (quint64 ts = 1340; ts <= 1600; ts += 30) press(ts, true);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::ControlModifier);
    release.setTimestamp(1620);
    QApplication::sendEvent(main, &release);
    EXPECT_EQ(log.size(), 2u);
    press(1400, false);  // a press of its own is never dropped
    EXPECT_EQ(log.size(), 3u);
}

}  // namespace

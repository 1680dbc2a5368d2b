/*
 * Tests the link's read-outs on a fake tester: the command history and echo ring shown in the
 * internal-data window, the send-information label, the link's start-up state and port opening,
 * and the menu that toggles the internal-data window. Each test builds its own Tester from
 * FakePorts and runs the matching start-up routine before acting on it. The checks then read label
 * texts and flags on the tester.
 */
#include <gtest/gtest.h>

#include "core/windows/main_window.h"
#include "core/windows/workinf.h"
#include "link/controller_link.h"
#include "link/link_startup.h"
#include "link/work_info.h"
#include "support/fakes.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {
// Joins lines the way the labels hold them, each ended by a carriage return, so an empty entry
// still adds one "\r".
QString lines(const QStringList& l) {
    QString s;
    for (const QString& x : l) s += x + u"\r"_s;
    return s;
}
}  // namespace

// Test mode lets the commands go out without a port; 18 commands leave 17 lines, C2X through C18X,
// so the first has been pushed out.
TEST(CommandHistory, After18Commands_ReadoutListsLast17OldestFirst) {
    FakePorts p;
    Tester t(p.ports());
    t.st.test_mode = 1;
    StartUpCommandHistory(t);
    QStringList expected;
    for (int i = 1; i <= 18; ++i) {
        SEND_CMD1(t, u"C%1X"_s.arg(i));
        if (i > 1) expected << u"C%1X"_s.arg(i);
    }
    EXPECT_EQ(t.ui[WORKINF::Label3].text, lines(expected));
    EXPECT_EQ(t.link.hist_pos, 2);
}

TEST(CommandHistory, FirstCommand_ShownLastAfterSixteenEmptyLines) {
    FakePorts p;
    Tester t(p.ports());
    StartUpCommandHistory(t);
    t.st.CMD_TEXT = u"C0C0C0"_s;
    HIST_ADD(t);
    // Sixteen empty lines come before the one command, so the newest entry is always the last of
    // seventeen lines.
    EXPECT_EQ(t.ui[WORKINF::Label3].text, QString(16, u'\r') + u"C0C0C0\r"_s);
}

// Sixteen slots: echoes 0 to 15 fill them, echo 16 overwrites slot 0 and empties slot 1, and slots
// 2 to 15 keep their echoes, so the next write goes to slot 1.
TEST(EchoRing, SeventeenthEchoWrapsToSlotZeroAndEmptiesTheNext) {
    FakePorts p;
    Tester t(p.ports());
    StartUpLinkState(t);
    for (int i = 0; i < 17; ++i) ECHOD(t, QString::number(i));
    QStringList expected{u"16"_s, QString()};
    for (int i = 2; i < 16; ++i) expected << QString::number(i);
    EXPECT_EQ(t.ui[WORKINF::Label4].text, lines(expected));
    EXPECT_EQ(t.link.echo_slot, 1);
}

TEST(SendInfo, InternalDataOff_LeavesReadoutAndWindowAlone) {
    FakePorts p;
    Tester t(p.ports());
    StartUpLinkReadouts(t);
    t.st.WORK_INF_FLG = 0;
    SEND_INFO(t);
    // The label still holds the text it was given at start-up.
    EXPECT_EQ(t.ui[WORKINF::Label2].text, u"送受信の情報"_s);
    EXPECT_FALSE(t.ui[WORKINF::window].shown);
}

TEST(LinkStartUp, StateReadoutsAndPortOpening) {
    FakePorts p;
    // Start-up resets COM_INIT, echo_slot and RCV_TEXT whatever they held, and the port label
    // shows the port as not opened.
    Tester t(p.ports());  // no serial port at all: every open fails
    t.st.COMX = u"COM3"_s;
    t.st.COM_INIT = 1;
    t.link.echo_slot = 5;
    t.link.RCV_TEXT = u"x"_s;
    StartUpLinkReadouts(t);
    StartUpLinkState(t);
    EXPECT_EQ(t.st.COM_INIT, 0);
    EXPECT_EQ(t.link.echo_slot, 0);
    EXPECT_TRUE(t.link.RCV_TEXT.isEmpty());
    EXPECT_EQ(t.ui[MainWindow::Label27].text, u"COM3ｵｰﾌﾟﾝ:未"_s);

    // Only the third StartUpComStart call tries the port: test mode 2 and com_open 0 each skip it,
    // and with neither in the way the open fails and the operator is told.
    t.st.com_open = 1;
    t.st.test_mode = 2;
    StartUpComStart(t);
    EXPECT_TRUE(p.op.shown.empty()) << "test mode opens nothing";
    t.st.test_mode = 0;
    t.st.com_open = 0;
    StartUpComStart(t);
    EXPECT_TRUE(p.op.shown.empty()) << "opening at start-up not asked for";
    t.st.com_open = 1;
    StartUpComStart(t);
    EXPECT_EQ(p.op.texts(), QStringList{u"COM3が使えません"_s});
}

TEST(WorkInfo, MenuTogglesFlagAndCloseBoxKeepsIt) {
    FakePorts p;
    Tester t(p.ports());
    registerWorkInfoEvents(t);
    t.st.WORK_INF_FLG = 1;
    StartUpWorkInfo(t);
    EXPECT_TRUE(t.ui[WORKINF::window].shown);
    // Closed with its close box (shown false, flag still 1): the menu clears
    // the flag and closes nothing visible; the next one opens it.
    t.ui[WORKINF::window].shown = false;
    t.events.fire(MainWindow::WORK_INF_DISP, Event::Click);
    EXPECT_EQ(t.st.WORK_INF_FLG, 0);
    EXPECT_FALSE(t.ui[WORKINF::window].shown);
    t.events.fire(MainWindow::WORK_INF_DISP, Event::Click);
    EXPECT_EQ(t.st.WORK_INF_FLG, 1);
    EXPECT_TRUE(t.ui[WORKINF::window].shown);
    t.events.fire(WORKINF::Command1, Event::Click);
    EXPECT_EQ(t.st.WORK_INF_FLG, 0);
    EXPECT_FALSE(t.ui[WORKINF::window].shown);
}

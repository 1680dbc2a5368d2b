/*
 * Starts the program through StartupRig on the real main window, checks the caption and the start
 * values the window shows, then ends it two ways. END_PGM, once confirmed, hides the window,
 * requests the end once and leaves an [AUTOG] section in the settings text. The close box sets
 * shutting_down, writes GOSIGN= 0 and requests the end once without showing any box.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QScrollBar>

#include "app/registry.h"
#include "core/windows/main_window.h"
#include "support/startup_fakes.h"
#include "ui/window_manager.h"

LYRNEX_TEST_KIND(gui);

using namespace Qt::StringLiterals;

namespace {}  // namespace

TEST(StartupWindow, StartedWindowShowsCaptionAndEndPgmClosesIt) {
    StartupRig rig;
    registerAllEvents(rig.t);
    WindowManager wm(rig.t);
    registerWindows(wm);
    QWidget* w = wm.build(MainWindow::window);
    ASSERT_TRUE(rig.start());
    wm.refreshAll();

    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), u"LYRNEX  Ver 2.8M7   OS:Debian GNU/Linux 12 (bookworm)"_s);
    EXPECT_EQ(w->findChild<QLineEdit*>(u"Text4"_s)->text(), u"ft"_s);
    EXPECT_EQ(w->findChild<QScrollBar*>(u"band"_s)->value(), 140);
    auto* endPgm = w->findChild<QAction*>(u"END_PGM"_s);
    ASSERT_NE(endPgm, nullptr);
    EXPECT_TRUE(endPgm->isEnabled());

    // Queues a Yes for the question END_PGM is expected to ask, so the shutdown goes on.
    rig.p.op.answers = {true};
    endPgm->trigger();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(rig.end.requests, 1);
    EXPECT_TRUE(rig.readIni().contains("[AUTOG]"));
}

TEST(StartupWindow, CloseBox_RunsShutdownOnce) {
    StartupRig rig;
    registerAllEvents(rig.t);
    WindowManager wm(rig.t);
    registerWindows(wm);
    QWidget* w = wm.build(MainWindow::window);
    ASSERT_TRUE(rig.start());
    wm.refreshAll();
    // No answer is queued here, and the empty shown list confirms that the close box shut down
    // without asking anything.
    w->close();
    EXPECT_TRUE(rig.t.st.shutting_down);
    EXPECT_TRUE(rig.readIni().contains("GOSIGN= 0"));
    EXPECT_EQ(rig.end.requests, 1);
    EXPECT_TRUE(rig.p.op.shown.empty());
}

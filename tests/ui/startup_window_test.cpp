#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "app/registry.h"
#include "support/startup_fakes.h"
#include "ui/window_manager.h"
#include "core/windows/main_window.h"

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }
}  // namespace

TEST(StartupWindow, StartedWindowShowsCaptionAndEndPgmClosesIt) {
    StartupRig rig;
    registerAllEvents(rig.t);
    WindowManager wm(rig.t);
    registerWindows(wm);
    QWidget* w = wm.build(MainWindow::window);
    ASSERT_TRUE(rig.start());
    wm.refreshAll();

    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), S("LYRNEX  Ver 2.8M7   OS:"));
    EXPECT_EQ(w->findChild<QLineEdit*>(S("Text4"))->text(), S("ft"));
    EXPECT_EQ(w->findChild<QScrollBar*>(S("band"))->value(), 140);
    auto* endPgm = w->findChild<QAction*>(S("END_PGM"));
    ASSERT_NE(endPgm, nullptr);
    EXPECT_TRUE(endPgm->isEnabled());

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
    w->close();
    EXPECT_TRUE(rig.t.st.shutting_down);
    EXPECT_TRUE(rig.readIni().contains("GOSIGN= 0"));
    EXPECT_EQ(rig.end.requests, 1);
    EXPECT_TRUE(rig.p.op.shown.empty());
}

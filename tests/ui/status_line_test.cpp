#include <gtest/gtest.h>

#include <QMainWindow>
#include <QStatusBar>

#include "app/registry.h"
#include "core/windows/main_window.h"
#include "support/fakes.h"
#include "ui/qt_ports.h"
#include "ui/window_manager.h"

LYRNEX_TEST_KIND(gui);

using namespace Qt::StringLiterals;

// Where a file was saved is told on the main window's status line, and stays
// there until the next notice; with no main window the notice passes.
TEST(StatusLine, NoticesGoToTheMainWindowsStatusLine) {
    QtOperator op;
    op.notice(u"保存しました: /nowhere"_s);  // no window yet: nothing to show it on

    FakePorts p;
    Tester t(p.ports());
    registerAllEvents(t);
    WindowManager wm(t);
    registerWindows(wm);
    auto* w = qobject_cast<QMainWindow*>(wm.build(MainWindow::window));
    ASSERT_NE(w, nullptr);
    w->show();
    for (const QString& text : {u"保存しました: /home/u/Documents/LYRNEX/M01.TXT"_s,
                                u"保存しました: /home/u/Documents/LYRNEX/M01.xls"_s}) {
        op.notice(text);
        EXPECT_EQ(w->statusBar()->currentMessage(), text);
    }
    EXPECT_TRUE(w->statusBar()->isVisible());
}

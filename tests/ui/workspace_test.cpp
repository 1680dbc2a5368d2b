// The main window as a workspace: the records, the plots and 自動測定 docked
// in it, shown and closed as the core says, the layout kept per user.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/registry.h"
#include "core/windows/autog.h"
#include "core/windows/compgf.h"
#include "core/windows/data.h"
#include "core/windows/graph.h"
#include "core/windows/main_window.h"
#include "core/windows/menseido.h"
#include "core/windows/zonepm.h"
#include "platform/program_folder.h"
#include "support/fakes.h"
#include "ui/jog_keys.h"
#include "ui/window_manager.h"

LYRNEX_TEST_KIND(gui);

using namespace Qt::StringLiterals;

namespace {

const WindowDecl* const kDocked[] = {&DATA::window,   &graph::window,    &ZONEPM::window,
                                     &compgf::window, &MENSEIDO::window, &AUTOG::window};

// One start of the program: its windows, the workspace from `prefs`.
struct Workspace {
    FakePorts p;
    Tester t{p.ports()};
    WindowManager wm{t};
    QMainWindow* main = nullptr;

    explicit Workspace(const QString& prefs) {
        registerAllEvents(t);
        registerWindows(wm);
        main = qobject_cast<QMainWindow*>(wm.build(MainWindow::window));
        enableWorkspace(wm, prefs);
        t.main().shown = true;
        wm.refreshAll();
    }
    void show(const WindowDecl& w, bool on = true) {
        t.ui[w].shown = on;
        wm.refreshAll();
        QApplication::processEvents();
    }
    QAction* windowMenuItem(const QString& caption) {
        auto* menu = main->findChild<QMenu*>(u"lyrnexWindowMenu"_s);
        if (!menu) return nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == caption) return a;
        return nullptr;
    }
};

struct WorkspaceTest : ::testing::Test {
    QTemporaryDir dir;
    QString prefs() const { return dir.filePath(u"preferences.ini"_s); }
};

}  // namespace

// Each window docks into the main window and still shows and hides as its
// Form says, docked and floating.
TEST_F(WorkspaceTest, EachWindowDocksFloatsAndFollowsTheCore) {
    Workspace ws(prefs());
    for (const WindowDecl* w : kDocked) {
        SCOPED_TRACE(w->name);
        ws.show(*w);
        QDockWidget* d = ws.wm.dock(*w);
        ASSERT_NE(d, nullptr);
        QWidget* window = ws.wm.window(*w);
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->window(), ws.main);
        EXPECT_EQ(d->windowTitle(), window->windowTitle());
        ws.show(*w, false);
        EXPECT_FALSE(d->isVisible());
        d->setFloating(true);
        ws.show(*w);
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(d->isFloating());
        EXPECT_EQ(window->window(), d);
        ws.show(*w, false);
        EXPECT_FALSE(d->isVisible());
        d->setFloating(false);
    }
}

// The dock's close box is the window's: the core's Close runs, and a
// handler that keeps the window open keeps the dock open.
TEST_F(WorkspaceTest, DockCloseBoxFiresTheWindowsClose) {
    Workspace ws(prefs());
    // The knife graph's own handler closes it.
    ws.show(graph::window);
    ASSERT_NE(ws.wm.dock(graph::window), nullptr);
    ws.wm.dock(graph::window)->close();
    QApplication::processEvents();
    EXPECT_FALSE(ws.t.ui[graph::window].shown);
    EXPECT_FALSE(ws.wm.dock(graph::window)->isVisible());

    int closes = 0;
    bool keep = true;
    ws.t.events.on(DATA::window, Event::Close, [&] {
        ++closes;
        ws.t.ui[DATA::window].shown = keep;
    });
    ws.show(DATA::window);
    QDockWidget* d = ws.wm.dock(DATA::window);
    EXPECT_FALSE(d->close());
    ws.wm.refreshAll();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(d->isVisible());
    keep = false;
    EXPECT_TRUE(d->close());
    ws.wm.refreshAll();
    EXPECT_EQ(closes, 2);
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(ws.t.ui[DATA::window].shown);
}

// The layout goes to the user's preferences file under XDG_CONFIG_HOME (never
// LYRNEX.ini) and comes back at the next start.
TEST_F(WorkspaceTest, LayoutIsSavedPerUserAndRestored) {
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    const QString file = userPreferencesFile();
    ASSERT_TRUE(file.startsWith(dir.path()));
    QPoint floated;
    {
        Workspace ws(file);
        ws.show(ZONEPM::window);
        ws.wm.dock(ZONEPM::window)->setFloating(true);
        // Within the test's screen, which a restored layout is held to.
        ws.wm.dock(ZONEPM::window)->setGeometry(200, 150, 320, 200);
        QApplication::processEvents();
        floated = ws.wm.dock(ZONEPM::window)->pos();
        ws.show(DATA::window);
        ws.wm.saveLayout();
    }
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_FALSE(QFile::exists(dir.filePath(u"lyrnex/LYRNEX.ini"_s)));
    {
        Workspace ws(file);
        // Nothing shows before the core shows it.
        for (const WindowDecl* w : kDocked)
            EXPECT_EQ(
                ws.main->findChild<QDockWidget*>(u"dock_"_s + QLatin1String(w->name))->isVisible(),
                false)
                << w->name;
        ws.show(ZONEPM::window);
        ws.show(DATA::window);
        EXPECT_TRUE(ws.wm.dock(ZONEPM::window)->isFloating());
        EXPECT_EQ(ws.wm.dock(ZONEPM::window)->pos(), floated);
        EXPECT_FALSE(ws.wm.dock(DATA::window)->isFloating());
    }
    if (old.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", old);
}

// The menu ウィンドウ gives back the classic free windows, remembers the choice
// at the next start, and returns to the workspace.
TEST_F(WorkspaceTest, ClassicModeRestoresTheFreeWindows) {
    {
        Workspace ws(prefs());
        ws.show(DATA::window);
        QAction* classic = ws.windowMenuItem(u"独立したウィンドウ（従来の配置）"_s);
        ASSERT_NE(classic, nullptr);
        classic->trigger();
        QApplication::processEvents();
        EXPECT_FALSE(ws.wm.docked());
        QWidget* data = ws.wm.window(DATA::window);
        EXPECT_EQ(ws.wm.dock(DATA::window), nullptr);
        EXPECT_TRUE(data->isWindow());
        EXPECT_TRUE(data->isVisible());
        ws.show(DATA::window, false);
        EXPECT_FALSE(data->isVisible());
        // A window built after the switch stands free as well.
        ws.show(graph::window);
        EXPECT_TRUE(ws.wm.window(graph::window)->isWindow());
        ws.wm.saveLayout();
    }
    {
        Workspace ws(prefs());
        EXPECT_FALSE(ws.wm.docked());
        ws.show(DATA::window);
        EXPECT_TRUE(ws.wm.window(DATA::window)->isWindow());
        ws.windowMenuItem(u"ワークスペース（ウィンドウを主ウィンドウに収める）"_s)->trigger();
        QApplication::processEvents();
        ASSERT_NE(ws.wm.dock(DATA::window), nullptr);
        EXPECT_TRUE(ws.wm.dock(DATA::window)->isVisible());
        EXPECT_EQ(ws.wm.window(DATA::window)->window(), ws.main);
    }
}

// On a 1366 x 768 screen, with the docks open beside and under it, every
// control of the main window's panel is whole on the screen, not scrolled
// away and not under a dock.
TEST_F(WorkspaceTest, MainPanelFitsA1366By768ScreenBesideTheDocks) {
    Workspace ws(prefs());
    ws.main->setWindowState(Qt::WindowNoState);
    ws.main->setGeometry(0, 0, 1366, 768);
    for (const WindowDecl* w : {&DATA::window, &graph::window, &ZONEPM::window}) ws.show(*w);
    QApplication::processEvents();
    const QRect screen(0, 0, 1366, 768);
    auto* panel = qobject_cast<QScrollArea*>(ws.main->centralWidget());
    ASSERT_NE(panel, nullptr);
    const QRect seen(panel->viewport()->mapTo(ws.main, QPoint(0, 0)), panel->viewport()->size());
    std::vector<QRect> docks;
    for (const WindowDecl* w : {&DATA::window, &graph::window, &ZONEPM::window})
        docks.emplace_back(ws.wm.dock(*w)->mapTo(ws.main, QPoint(0, 0)), ws.wm.dock(*w)->size());
    int checked = 0;
    for (QWidget* c : panel->widget()->findChildren<QWidget*>()) {
        const QString name = c->objectName();
        if (name.isEmpty() || name.startsWith(u"qt_"_s) || !c->isVisible()) continue;
        const QRect r(c->mapTo(ws.main, QPoint(0, 0)), c->size());
        EXPECT_TRUE(screen.contains(r)) << name.toStdString();
        EXPECT_TRUE(seen.contains(r)) << name.toStdString() << " scrolled away";
        for (const QRect& d : docks) EXPECT_FALSE(d.intersects(r)) << name.toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 80);
    for (const QRect& d : docks) EXPECT_TRUE(screen.contains(d));
}

// The arrow keys jog the stage from the main window's panel only: in a docked
// window they stay that window's (a list, a text box).
TEST_F(WorkspaceTest, ArrowKeysInADockedWindowDoNotJog) {
    Workspace ws(prefs());
    installJogKeys(ws.t, ws.main, [] {});
    ws.show(AUTOG::window);
    auto* box = ws.wm.window(AUTOG::window)->findChild<QLineEdit*>(u"Text1"_s);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->window(), ws.main);
    ws.t.st.MOVE_X = 0;
    QTest::keyClick(box, Qt::Key_Right);
    EXPECT_EQ(ws.t.st.MOVE_X, 0);
    QTest::keyClick(ws.main->findChild<QPushButton*>(u"KIROKU"_s), Qt::Key_Right);
    EXPECT_NE(ws.t.st.MOVE_X, 0);
}

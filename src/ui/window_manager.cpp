/*
 * Builds each window through its registered builder the first time its Form is shown, pairs it
 * with a FormBinder, and on every refreshAll makes each window's visibility, title and place in
 * front match its Form. Once the workspace is enabled, the windows named in the dock groups either
 * sit inside WindowDock frames on the host main window (each frame holding a QScrollArea) or stand
 * free, and setDocked moves every built window between the two by reparenting it. The layout lives
 * in an INI preferences file: the mode, the host's geometry and the dock state under Workspace/,
 * and each free window's geometry under FreeWindows/ plus its name. enableWorkspace must run
 * first: setDocked, resetLayout and saveLayout return at once while host_ is null.
 */
#include "ui/window_manager.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "core/tester.h"
#include "ui/form_binder.h"

using namespace Qt::StringLiterals;

namespace {

// A docked window's frame. Its close box closes the window inside as the free
// window's close box does (the binder makes that the core's Close), and stays
// open when the window refuses to close.
class WindowDock final : public QDockWidget {
public:
    explicit WindowDock(QWidget* parent) : QDockWidget(parent) {
        auto* scroll = new QScrollArea;
        // A window larger than its dock scrolls inside it.
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        setWidget(scroll);
    }
    // Valid only because the constructor set a QScrollArea as the dock's widget.
    QScrollArea* scroll() const { return static_cast<QScrollArea*>(widget()); }

protected:
    // The inner window gets a close event of its own, so its handler decides. If that handler
    // calls ignore(), the dock's event is ignored too and the dock stays up. An empty dock closes
    // as usual.
    void closeEvent(QCloseEvent* e) override {
        if (QWidget* inner = scroll()->widget()) {
            QCloseEvent close;
            QCoreApplication::sendEvent(inner, &close);
            if (!close.isAccepted()) {
                e->ignore();
                return;
            }
        }
        QDockWidget::closeEvent(e);
    }
};

// The static_cast holds because enableWorkspace creates every entry of docks_ as a WindowDock.
WindowDock* asDock(QDockWidget* d) { return static_cast<WindowDock*>(d); }

// Runs `resized` after each resize of the window it watches.
class ResizeWatch final : public QObject {
public:
    // Parented to the watched widget, so the watcher is deleted with it.
    ResizeWatch(QWidget* w, std::function<void()> resized)
        : QObject(w), resized_(std::move(resized)) {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        // Deferred by a zero timer, so the callback runs after the resize has been handled and the
        // layouts have moved; returning false lets the resize still reach the widget.
        if (e->type() == QEvent::Resize) QTimer::singleShot(0, this, resized_);
        return false;
    }

private:
    std::function<void()> resized_;
};

const QString kMode = u"Workspace/mode"_s;
const QString kGeometry = u"Workspace/geometry"_s;
const QString kState = u"Workspace/state"_s;
// A window whose declared name is X is stored under FreeWindows/X.
QString freeKey(const WindowDecl& w) { return u"FreeWindows/"_s + QLatin1String(w.name); }
// Passed to both saveState and restoreState; restoreState refuses a state saved under another
// version, so raising this number drops every saved dock layout.
constexpr int kStateVersion = 1;

}  // namespace

// takeWidget hands ownership back from the scroll area, and setParent(nullptr) detaches the window
// from the dock before the loop below deletes it.
WindowManager::~WindowManager() {
    // A docked window belongs to its dock, which belongs to the main window:
    // each window is handed back before any is deleted.
    for (auto& [decl, d] : docks_)
        if (QWidget* w = asDock(d)->scroll()->takeWidget()) w->setParent(nullptr);
    for (auto& [decl, b] : binders_) {
        if (QWidget* w = b->root()) delete w;  // the binder is the window's child
    }
}

// Idempotent: a window that is already built returns its existing root. It returns null when no
// builder is registered for the declaration.
QWidget* WindowManager::build(const WindowDecl& window) {
    if (auto it = binders_.find(&window); it != binders_.end()) return it->second->root();
    auto it = builders_.find(&window);
    if (it == builders_.end()) return nullptr;
    QWidget* w = it->second(t_);
    // The declared name becomes the root's objectName, which is how a window is found by name at
    // run time (the work-info window finds the main window this way).
    w->setObjectName(QLatin1String(window.name));
    // The binder's callback reruns refreshAll, and the refreshing_ flag turns a call made during a
    // refresh into a no-op.
    binders_[&window] = new FormBinder(t_, window, w, [this] { refreshAll(); });
    // Before enableWorkspace docks_ is empty, so an early window is placed later, when
    // enableWorkspace walks binders_.
    if (docks_.count(&window)) {
        if (docked_)
            dockWindow(window, w);
        else
            restoreFreePlace(window, w);
    }
    return w;
}

QWidget* WindowManager::window(const WindowDecl& window) const {
    auto it = binders_.find(&window);
    return it == binders_.end() ? nullptr : it->second->root();
}

// Null in classic mode, for a window outside every dock group, and before the window is built, so
// refreshAll treats all of these as free windows.
QDockWidget* WindowManager::dock(const WindowDecl& window) const {
    auto it = docks_.find(&window);
    if (!docked_ || it == docks_.end() || !binders_.count(&window)) return nullptr;
    return it->second;
}

// The order matters: the steps first put the core's flags into the Forms, then newly shown Forms
// get their windows, and only then is each window refreshed and shown or hidden.
void WindowManager::refreshAll() {
    if (refreshing_) return;
    refreshing_ = true;
    for (const auto& step : steps_) step(t_);
    // A shown Form with no builder never gets a binder, so it is tried again on every refresh.
    for (const Form& f : t_.ui.all()) {
        if (f.shown && !binders_.count(&f.decl())) build(f.decl());
    }
    // Windows are built in the loop above, before this loop walks binders_, so the map does not
    // grow while it is being iterated.
    for (auto& [decl, b] : binders_) {
        QWidget* w = b->root();
        if (!w) continue;
        Form& f = t_.ui[*decl];
        const bool shown = f.shown;
        b->refresh();
        // A docked window follows its dock: the dock takes the window's title and shows or hides
        // in its place.
        if (QDockWidget* d = dock(*decl)) {
            if (d->windowTitle() != w->windowTitle()) d->setWindowTitle(w->windowTitle());
            if (shown && d->isHidden()) {
                d->show();
                // fitted_ makes the first showing of each dock this session fit the docks once;
                // the zero timer waits until the dock has been laid out.
                if (!fitted_[decl]) {
                    fitted_[decl] = true;
                    QTimer::singleShot(0, host_, [this] { fitDocks(); });
                }
            }
            if (!shown && !d->isHidden()) d->hide();
            // toFront is a one-shot request: it is cleared even when the window is hidden, so it
            // is dropped rather than kept for a later showing.
            if (f.toFront) {
                f.toFront = false;
                if (shown) {
                    d->raise();
                    // Only a floating dock is a top-level window that can be activated; a docked
                    // one is only raised.
                    if (d->isFloating()) d->activateWindow();
                }
            }
            // The free-window branch below would show or hide the widget inside the dock, so it is
            // skipped.
            continue;
        }
        if (shown && !w->isVisible()) w->show();
        if (!shown && w->isVisible()) w->hide();
        if (f.toFront) {
            f.toFront = false;
            if (shown) {
                w->raise();
                w->activateWindow();
                // A message box that waits for the operator stays in front.
                if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != w) {
                    modal->raise();
                    modal->activateWindow();
                }
            }
        }
    }
    refreshing_ = false;
}

// The steps run in order: the docks are created and placed by default, the menu is added, and then
// the saved geometry and dock state override that default.
void WindowManager::enableWorkspace(QMainWindow* host, const DockGroups& groups,
                                    const QString& preferencesFile) {
    host_ = host;
    groups_ = groups;
    preferences_ = preferencesFile;
    host_->setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks |
                          QMainWindow::AllowNestedDocks);
    for (const auto& group : groups_) {
        for (const WindowDecl* decl : group) {
            auto* d = new WindowDock(host_);
            // saveState and restoreState match docks by objectName, so this name must stay the
            // same from run to run for a saved layout to come back.
            d->setObjectName(u"dock_"_s + QLatin1String(decl->name));
            // A placeholder until dockWindow or refreshAll copies in the window's own title.
            d->setWindowTitle(QLatin1String(decl->name));
            docks_[decl] = d;
        }
    }
    placeDocks();
    addWindowMenu();
    // A window made smaller (by the window manager, by the user) gives the
    // panel back the room the docks took from it.
    new ResizeWatch(host_, [this] { fitDocks(true); });

    const QSettings prefs(preferences_, QSettings::IniFormat);
    // Any stored value other than classic, including a missing key, means the workspace.
    docked_ = prefs.value(kMode, u"workspace"_s).toString() != u"classic"_s;
    const QByteArray geometry = prefs.value(kGeometry).toByteArray();
    // An empty value or a failed restoreGeometry is treated as the first start.
    if (geometry.isEmpty() || !host_->restoreGeometry(geometry)) {
        // First start: the whole screen (the window manager's work area).
        if (QScreen* screen = host_->screen()) {
            const QRect area = screen->availableGeometry();
            host_->move(area.topLeft());
            host_->resize(area.size());
        }
        host_->setWindowState(host_->windowState() | Qt::WindowMaximized);
    }
    // With nothing saved, restoreState fails and the layout from placeDocks stays as it is.
    host_->restoreState(prefs.value(kState).toByteArray(), kStateVersion);
    // Only the core shows a window: a dock the saved layout had open waits
    // for its window.
    for (auto& [decl, d] : docks_) d->hide();
    // Each mode action carries its docked flag as data (see addWindowMenu); the reset action is
    // not checkable and is skipped.
    for (QAction* a : windowMenu_->actions())
        if (a->isCheckable()) a->setChecked(a->data().toBool() == docked_);
    // Windows built before now (none but the main window, usually) join.
    for (auto& [decl, b] : binders_)
        if (docks_.count(decl) && b->root()) {
            // A window built before the workspace existed joins it now, in the mode just read.
            if (docked_)
                dockWindow(*decl, b->root());
            else
                restoreFreePlace(*decl, b->root());
        }
}

// Group 0 goes to the right area: its first dock is added and the rest become tabs on it. Every
// later group goes to the bottom area, its docks side by side (Qt::Horizontal). setFloating(false)
// pulls floating docks back in when the layout is reset.
void WindowManager::placeDocks() {
    // The right column runs the window's full height.
    host_->setCorner(Qt::TopRightCorner, Qt::RightDockWidgetArea);
    host_->setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
    // With the groups from enableWorkspace in windows.cpp: graph on the right with MENSEIDO, AUTOG
    // and compgf tabbed onto it, and DATA beside ZONEPM at the bottom.
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        const auto& group = groups_[g];
        for (std::size_t i = 0; i < group.size(); ++i) {
            QDockWidget* d = docks_[group[i]];
            d->setFloating(false);
            if (g == 0 && i > 0)
                host_->tabifyDockWidget(docks_[group.front()], d);
            else
                host_->addDockWidget(g == 0 ? Qt::RightDockWidgetArea : Qt::BottomDockWidgetArea, d,
                                     Qt::Horizontal);
        }
    }
}

// Forces the workspace mode and places the docks as at first. Docks already visible are marked as
// fitted, so refreshAll schedules no second fit for them, and a single deferred fit runs after the
// new layout settles.
void WindowManager::resetLayout() {
    if (!host_) return;
    if (!docked_) setDocked(true);
    placeDocks();
    fitted_.clear();
    for (auto& [decl, d] : docks_) {
        if (!d->isHidden()) fitted_[decl] = true;
    }
    QTimer::singleShot(0, host_, [this] { fitDocks(); });
}

// The main window's own panel stays whole: the docks at its right give up
// the width it lacks, and scroll what they no longer show.
void WindowManager::fitDocks(bool onlyWhenCut) {
    if (!host_ || !docked_) return;
    auto* panel = qobject_cast<QScrollArea*>(host_->centralWidget());
    if (!panel || !panel->widget()) return;
    const int separator = host_->style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent);
    const QSize need = panel->sizeHint();
    if (onlyWhenCut && panel->width() >= need.width() && panel->height() >= need.height()) return;
    const int width = host_->width() - need.width() - separator;
    // The central widget's y leaves out the menu and tool bars above it; when the remaining height
    // is not positive, the bottom docks keep their sizes.
    const int height = host_->height() - host_->centralWidget()->y() - need.height() - separator;
    QList<QDockWidget*> right, bottom;
    for (auto& [decl, d] : docks_) {
        // Hidden and floating docks have no share of the main window's area to give up.
        if (d->isHidden() || d->isFloating()) continue;
        const Qt::DockWidgetArea area = host_->dockWidgetArea(d);
        if (area == Qt::RightDockWidgetArea) right << d;
        if (area == Qt::BottomDockWidgetArea) bottom << d;
    }
    if (!right.isEmpty())
        host_->resizeDocks(right, QList<int>(right.size(), std::max(160, width)), Qt::Horizontal);
    if (!bottom.isEmpty() && height > 0) {
        host_->resizeDocks(bottom, QList<int>(bottom.size(), std::max(100, height)), Qt::Vertical);
        const int share = need.width() / static_cast<int>(bottom.size());
        host_->resizeDocks(bottom, QList<int>(bottom.size(), share), Qt::Horizontal);
    }
}

// Does nothing when the window is already inside its dock. Its free geometry is saved only when it
// is a top-level window that already has a native window, that is, one that has stood free.
void WindowManager::dockWindow(const WindowDecl& window, QWidget* w) {
    auto* d = asDock(docks_.at(&window));
    if (d->scroll()->widget() == w) return;
    // The free window's place, for the next time it stands free.
    if (w->isWindow() && w->testAttribute(Qt::WA_WState_Created)) {
        QSettings prefs(preferences_, QSettings::IniFormat);
        prefs.setValue(freeKey(window), w->saveGeometry());
    }
    // Read first: setWidget reparents the window, which hides it.
    const bool shown = w->isVisible();
    d->scroll()->setWidget(w);
    w->show();
    d->setWindowTitle(w->windowTitle());
    // The dock shows only if the window was showing; otherwise refreshAll shows it later as the
    // Form says.
    if (shown) d->show();
}

// Reparenting with Qt::Window makes the window top-level again but hidden, so it is shown only
// when its Form is.
void WindowManager::freeWindow(const WindowDecl& window, QWidget* w) {
    auto* d = asDock(docks_.at(&window));
    if (d->scroll()->widget() == w) d->scroll()->takeWidget();
    w->setParent(nullptr, Qt::Window);
    restoreFreePlace(window, w);
    if (t_.ui[window].shown) w->show();
}

void WindowManager::restoreFreePlace(const WindowDecl& window, QWidget* w) {
    const QSettings prefs(preferences_, QSettings::IniFormat);
    const QByteArray g = prefs.value(freeKey(window)).toByteArray();
    // With nothing saved, the window keeps the place it was given by default.
    if (!g.isEmpty()) w->restoreGeometry(g);
}

// The layout is saved first, so the mode being left keeps its own state. On the way back to the
// workspace, the last docked state is restored and every dock is hidden, so refreshAll shows only
// the docks whose Forms are shown; each of those fits once again.
void WindowManager::setDocked(bool on) {
    if (!host_ || on == docked_) return;
    saveLayout();
    docked_ = on;
    for (auto& [decl, d] : docks_) {
        auto it = binders_.find(decl);
        QWidget* w = it == binders_.end() ? nullptr : it->second->root();
        if (on) {
            if (w) dockWindow(*decl, w);
        } else {
            // The dock is hidden before its window leaves it, so no empty frame shows.
            d->hide();
            if (w) freeWindow(*decl, w);
        }
    }
    if (on) {
        const QSettings prefs(preferences_, QSettings::IniFormat);
        host_->restoreState(prefs.value(kState).toByteArray(), kStateVersion);
        for (auto& [decl, d] : docks_) d->hide();
        fitted_.clear();
    }
    for (QAction* a : windowMenu_->actions())
        if (a->isCheckable()) a->setChecked(a->data().toBool() == docked_);
    saveLayout();
    refreshAll();
}

// The dock state is written only in the workspace and the free places only in classic mode, so a
// session in one mode leaves the other mode's saved layout as it was. sync writes the file at
// once.
void WindowManager::saveLayout() {
    if (!host_) return;
    QSettings prefs(preferences_, QSettings::IniFormat);
    prefs.setValue(kMode, docked_ ? u"workspace"_s : u"classic"_s);
    prefs.setValue(kGeometry, host_->saveGeometry());
    if (docked_) {
        prefs.setValue(kState, host_->saveState(kStateVersion));
    } else {
        for (auto& [decl, d] : docks_) {
            auto it = binders_.find(decl);
            QWidget* w = it == binders_.end() ? nullptr : it->second->root();
            if (w && w->isWindow() && w->testAttribute(Qt::WA_WState_Created))
                prefs.setValue(freeKey(*decl), w->saveGeometry());
        }
    }
    prefs.sync();
}

// The two mode actions share a QActionGroup (exclusive by default) and carry their docked flag as
// data. Each connection uses host_ as its context, so it ends when the host is destroyed.
void WindowManager::addWindowMenu() {
    windowMenu_ = new QMenu(QCoreApplication::translate("WindowManager", "ウィンドウ"), host_);
    windowMenu_->setObjectName(u"lyrnexWindowMenu"_s);
    auto* group = new QActionGroup(windowMenu_);
    const struct {
        const char* caption;
        bool docked;
    } modes[] = {{"ワークスペース（ウィンドウを主ウィンドウに収める）", true},
                 {"独立したウィンドウ（従来の配置）", false}};
    for (const auto& m : modes) {
        QAction* a =
            windowMenu_->addAction(QCoreApplication::translate("WindowManager", m.caption));
        a->setCheckable(true);
        a->setData(m.docked);
        group->addAction(a);
        QObject::connect(a, &QAction::triggered, host_, [this, on = m.docked] { setDocked(on); });
    }
    windowMenu_->addSeparator();
    QAction* reset = windowMenu_->addAction(
        QCoreApplication::translate("WindowManager", "ワークスペースを最初の配置に戻す"));
    QObject::connect(reset, &QAction::triggered, host_, [this] { resetLayout(); });
    // Before the help menu, which stays last.
    QMenuBar* bar = host_->menuBar();
    QAction* help = nullptr;
    for (QAction* a : bar->actions())
        if (a->menu() && a->menu()->objectName() == u"lyrnexHelpMenu"_s) help = a;
    // When no help menu is found, help stays null and the menu is added at the end of the bar.
    bar->insertMenu(help, windowMenu_);
}

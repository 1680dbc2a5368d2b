#pragma once

#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "core/control_id.h"

class FormBinder;
class QDockWidget;
class QMainWindow;
class QMenu;
class QWidget;
class Tester;

// Keeps every window of the tester in step with its Form: a window is built the
// first time its Form is shown, shown and hidden as the Form's `shown` flag
// says, and refreshed after every event. Builders lay out a window with named
// widgets and nothing else; behaviour lives in the core's handlers.
class WindowManager {
public:
    using Builder = std::function<QWidget*(Tester&)>;

    explicit WindowManager(Tester& t) : t_(t) {}
    ~WindowManager();

    void add(const WindowDecl& window, Builder b) { builders_[&window] = std::move(b); }
    // A step run before every refresh: it shows in the Forms what the core keeps
    // elsewhere (the tick of a menu item that switches a flag).
    void addRefreshStep(std::function<void(Tester&)> step) { steps_.push_back(std::move(step)); }
    bool hasBuilder(const WindowDecl& window) const { return builders_.count(&window) != 0; }

    // Builds a window now (the main window is built before start-up runs).
    QWidget* build(const WindowDecl& window);
    QWidget* window(const WindowDecl& window) const;

    // Shows every Form's state: builds, shows, hides and refreshes windows.
    void refreshAll();

    // The workspace: the windows named here dock into `host` (the main
    // window), each in a dock that can float, instead of standing free. The
    // core still says when each is shown: its dock shows and hides where the
    // free window did, and the dock's close box is the window's. Adds the
    // menu ウィンドウ to the host's menu bar (free windows, workspace, the
    // first layout), and restores the last layout saved in `preferencesFile`.
    // The first group is a stack of tabs at the right of the main window's
    // panel, the second a row under the panel.
    using DockGroups = std::vector<std::vector<const WindowDecl*>>;
    void enableWorkspace(QMainWindow* host, const DockGroups& groups,
                         const QString& preferencesFile);
    // Docked windows (true) or the classic free windows (false); the choice
    // is saved with the layout.
    void setDocked(bool on);
    bool docked() const { return docked_; }
    // Docks and free windows back where they first stood.
    void resetLayout();
    // The window's dock, or null when it stands free (or is not built yet).
    QDockWidget* dock(const WindowDecl& window) const;
    // The layout (the main window's place and size, the docks, the free
    // windows' places) into the preferences file.
    void saveLayout();

private:
    void dockWindow(const WindowDecl& window, QWidget* w);
    void freeWindow(const WindowDecl& window, QWidget* w);
    void placeDocks();
    void fitDocks(bool onlyWhenCut = false);
    void addWindowMenu();
    void restoreFreePlace(const WindowDecl& window, QWidget* w);

    Tester& t_;
    std::map<const WindowDecl*, Builder> builders_;
    std::map<const WindowDecl*, FormBinder*> binders_;
    std::vector<std::function<void(Tester&)>> steps_;
    bool refreshing_ = false;

    QMainWindow* host_ = nullptr;
    DockGroups groups_;
    std::map<const WindowDecl*, QDockWidget*> docks_;
    std::map<const WindowDecl*, bool> fitted_;  // shown docked once this session
    QString preferences_;
    bool docked_ = false;
    QMenu* windowMenu_ = nullptr;
};

// Every window of the program, by its name.
void registerWindows(WindowManager& wm);

// The main window as the workspace of the records, the knife graph, the
// strip chart, the composite, 面精度 and 自動測定, its layout kept in
// `preferencesFile`.
void enableWorkspace(WindowManager& wm, const QString& preferencesFile);

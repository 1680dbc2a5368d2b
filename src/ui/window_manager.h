#pragma once

#include <functional>
#include <map>
#include <vector>

#include "core/control_id.h"

class FormBinder;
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

private:
    Tester& t_;
    std::map<const WindowDecl*, Builder> builders_;
    std::map<const WindowDecl*, FormBinder*> binders_;
    std::vector<std::function<void(Tester&)>> steps_;
    bool refreshing_ = false;
};

// Every window of the program, by its name.
void registerWindows(WindowManager& wm);

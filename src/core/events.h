#pragma once

#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "core/control_id.h"

// The handlers of the operator's actions, by declared control and kind of
// event. Each subsystem registers its own; the window layer fires them, and so
// do the tests. A control with no Click handler is shown disabled.
//
// Events are the operator's actions only: one subsystem calls another as a
// plain function (or, against the include order, through UpCalls).
enum class Event {
    Click,   // button, menu item, check box, option button
    Change,  // text box edited, scroll bar moved, combo box selection changed
    Timer,   // timer tick
    Close,   // the window's close box
};

class Events {
public:
    using Handler = std::function<void()>;

    void on(ControlId c, Event ev, Handler h);
    // The window itself: its close box.
    void on(const WindowDecl& w, Event ev, Handler h);

    bool has(ControlId c, Event ev) const { return handlers_.count(key(c, ev)) != 0; }
    bool has(const WindowDecl& w, Event ev) const { return handlers_.count({&w, -1, ev}) != 0; }

    // Runs the handler when there is one; returns whether there was.
    bool fire(ControlId c, Event ev) const { return run(key(c, ev)); }
    bool fire(const WindowDecl& w, Event ev) const { return run({&w, -1, ev}); }

    // Every control that has a handler, with the kind of event.
    std::vector<std::pair<ControlId, Event>> registered() const;

private:
    using Key = std::tuple<const WindowDecl*, int, Event>;
    static Key key(ControlId c, Event ev);
    bool run(const Key& k) const;

    std::map<Key, Handler> handlers_;
};

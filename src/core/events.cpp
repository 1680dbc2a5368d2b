/*
 * Handlers are keyed by window, control index and event. A handler for a whole window uses index
 * -1, which registered() leaves out when it lists control handlers.
 */
#include "core/events.h"

#include <QtGlobal>

Events::Key Events::key(ControlId c, Event ev) {
    // A null window or an index outside the window's declared controls stops the program, so no
    // handler is ever keyed to an undeclared control.
    if (!c.window || c.index < 0 || c.index >= c.window->count)
        qFatal("LYRNEX: an event for a control no window declares");
    return {c.window, c.index, ev};
}

void Events::on(ControlId c, Event ev, Handler h) { handlers_[key(c, ev)] = std::move(h); }

void Events::on(const WindowDecl& w, Event ev, Handler h) {
    handlers_[{&w, -1, ev}] = std::move(h);
}

bool Events::run(const Key& k) const {
    auto it = handlers_.find(k);
    if (it == handlers_.end()) return false;
    auto h = it->second;  // a handler may re-register itself
    h();
    return true;
}

std::vector<std::pair<ControlId, Event>> Events::registered() const {
    std::vector<std::pair<ControlId, Event>> out;
    for (const auto& [k, h] : handlers_) {
        const auto& [w, i, ev] = k;
        // Only entries with a control index are listed.
        if (i >= 0) out.push_back({ControlId{w, i}, ev});
    }
    return out;
}

#pragma once

#include <QString>

#include <functional>
#include <map>
#include <tuple>

// The handlers of the operator's actions, by window, control and kind of event.
// Each subsystem registers its own; the window layer fires them by name, and
// so do the tests. A control with no Click handler is shown disabled.
enum class Event {
    Click,   // button, menu item, check box, option button
    Change,  // text box edited, scroll bar moved, combo box selection changed
    Timer,   // timer tick
    Close,   // the window's close box
};

class Events {
public:
    using Handler = std::function<void()>;

    void on(const QString& form, const QString& control, Event ev, Handler h) {
        handlers_[{form, control, ev}] = std::move(h);
    }
    void on(const char* form, const char* control, Event ev, Handler h) {
        on(QString::fromUtf8(form), QString::fromUtf8(control), ev, std::move(h));
    }
    bool has(const QString& form, const QString& control, Event ev) const {
        return handlers_.count({form, control, ev}) != 0;
    }
    // Runs the handler when there is one; returns whether there was.
    bool fire(const QString& form, const QString& control, Event ev) const {
        auto it = handlers_.find({form, control, ev});
        if (it == handlers_.end()) return false;
        auto h = it->second;  // a handler may re-register itself
        h();
        return true;
    }
    bool fire(const char* form, const char* control, Event ev) const {
        return fire(QString::fromUtf8(form), QString::fromUtf8(control), ev);
    }

private:
    std::map<std::tuple<QString, QString, Event>, Handler> handlers_;
};

#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP end LYRNEX the way its close box does, so that the
// settings are written. The signal handler only writes the signal's number into
// a pipe (the one thing a handler may safely do); the event loop reads it and
// runs the program's reaction on the user-interface thread.
class EndSignals final : public QObject {
public:
    // Installs the handlers. Call it first in main(): a signal that comes
    // while the program starts is held in the pipe until watching begins.
    static bool install();

    // Starts reacting to the held and the coming signals.
    explicit EndSignals(std::function<void(int)> onSignal, QObject* parent = nullptr);

private:
    void readPipe();

    std::function<void(int)> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
};

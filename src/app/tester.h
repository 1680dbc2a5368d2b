#pragma once

#include "app/events.h"
#include "app/forms.h"
#include "app/tester_state.h"
#include "capture/frame_buffer.h"

class Clock;
class EventPump;
class Operator;
class OsQuery;
class ProgramStarter;

// The devices, files and people the tester reaches, constructed in main() (or
// by a test) and handed in. Every pointer outlives the Tester.
struct Ports {
    Operator* op = nullptr;
    Clock* clock = nullptr;
    EventPump* pump = nullptr;
    OsQuery* os = nullptr;
    ProgramStarter* starter = nullptr;
};

// The core of the program: the tester's state, what the operator sees of it,
// the handlers of the operator's actions and the ports to the outside world.
// Every operation of the system is a function taking a Tester.
class Tester {
public:
    explicit Tester(Ports ports) : ports(ports) {}
    Tester(const Tester&) = delete;
    Tester& operator=(const Tester&) = delete;

    TesterState st;
    Forms ui;
    Events events;
    FrameBuffer frame;
    Ports ports;

    Form& main() { return ui["MainWindow"]; }
    Control& mainControl(const char* name) { return main()[name]; }

    // Set when ShutDown has closed the last window: the process ends.
    bool quitRequested = false;
};

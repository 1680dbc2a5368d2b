#pragma once

#include <functional>

#include "core/events.h"
#include "core/forms.h"
#include "core/frame_buffer.h"
#include "core/subsystem_states.h"
#include "core/tester_state.h"
#include "core/up_calls.h"
#include "core/windows/main_window.h"

class CaptureDevice;
class ClipboardPicture;
class Clock;
class EventPump;
class InstanceLock;
class Operator;
class OsQuery;
class ProcessEnd;
class SerialPortFactory;
class MemoryGauge;
class ScreenSource;
class ProgramStarter;
class SoundPlayer;

// The devices, files and people the tester reaches, constructed in main() (or
// by a test) and handed in; each outlives the Tester.
struct Ports {
    Ports(Operator& op, Clock& clock, EventPump& pump, OsQuery& os)
        : op(op), clock(clock), pump(pump), os(os) {}

    // Always there.
    Operator& op;
    Clock& clock;
    EventPump& pump;
    OsQuery& os;
    // Devices a machine (or a test) may not have: null when absent.
    InstanceLock* instance = nullptr;     // another LYRNEX on this program folder
    ProcessEnd* end = nullptr;            // ends the process after ShutDown
    SerialPortFactory* serial = nullptr;  // the stage controller's port
    // Frame sources; a missing one is a source the machine does not have.
    CaptureDevice* camera = nullptr;
    ClipboardPicture* clipboard = nullptr;
    ScreenSource* screen = nullptr;
    MemoryGauge* memory = nullptr;
    ProgramStarter* starter = nullptr;
    SoundPlayer* sound = nullptr;  // start and end sounds of the automatic measurement
};

// The core of the program: the tester's state, what the operator sees of it,
// the handlers of the operator's actions and the ports to the outside world.
// Every operation of the system is a function taking a Tester.
class Tester {
public:
    explicit Tester(Ports ports) : ports(ports) {}
    Tester(const Tester&) = delete;
    Tester& operator=(const Tester&) = delete;

    TesterState st;  // what several subsystems share, the settings among it
    // What each subsystem keeps to itself, named after its folder.
    CaptureState capture;
    ZoneState zones;
    LinkState link;
    StageState stage;
    MeasureState measure;
    ExportState exports;
    GraphState graphs;
    ReduceState reduce;
    SessionState session;
    AppState app;

    Forms ui;
    Events events;
    UpCalls up;
    FrameBuffer frame;
    Ports ports;

    Form& main() { return ui[MainWindow::window]; }

    // Shows the model on screen at once (the window layer sets it), for the
    // messages of start-up that must stand over the visible main window.
    std::function<void()> refreshView;

    // Set when ShutDown has closed the last window: the process ends.
    bool quitRequested = false;
};

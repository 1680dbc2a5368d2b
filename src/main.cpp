#include <QApplication>
#include <QDir>
#include <QWidget>

#include <cstdio>

#include "app/operator.h"
#include "app/registry.h"
#include "app/startup.h"
#include "app/tester.h"
#include "platform/clock.h"
#include "platform/end_signals.h"
#include "platform/instance_lock.h"
#include "platform/os_info.h"
#include "platform/process_end.h"
#include "platform/program_folder.h"
#include "platform/serial_port.h"
#include "platform/qt_frame_sources.h"
#include "platform/v4l2_capture.h"
#include "sim/simulated_camera.h"
#include "ui/jog_keys.h"
#include "platform/program_starter.h"
#include "ui/qt_ports.h"
#include "ui/window_manager.h"

int main(int argc, char** argv) {
    // First of all, so that an end signal during start-up waits for the
    // program to be ready to write its settings instead of killing it.
    EndSignals::install();
    QApplication app(argc, argv);

    // The desktop entry of an installed LYRNEX, so that the desktop shows its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("lyrnex"));

    // Installed, the executable's folder is not the user's to write: the
    // settings then live in the user's own folder.
    const QString exeDir = QApplication::applicationDirPath();
    const ProgramFolder folder =
        resolveProgramFolder(QApplication::arguments(), exeDir,
                             isInstalledLocation(exeDir) ? userProgramFolder() : QString());
    if (!folder.error.isEmpty()) {
        std::fprintf(stderr, "lyrnex: %s\nusage: lyrnex [--program-folder DIR]\n",
                     qPrintable(folder.error));
        return 2;
    }
    // Outside programs and AUTOLOG.TXT are found in the program folder.
    QDir::setCurrent(folder.path);

    QtOperator op;
    SystemClock clock;
    QtEventPump pump;
    UnameOsQuery os;
    FileInstanceLock lock(folder.path);
    AppProcessEnd end;
    TermiosSerialPortFactory serial;
    V4l2Capture cameras;
    // With a section [SIMULATOR] in the settings file the simulated tester's
    // camera is offered in front of the machine's cameras.
    SimulatedCamera camera(&cameras);
    QtClipboardPicture clipboard;
    QtScreenSource screen;
    ProcMemoryGauge memory;
    ProcessStarter starter;
    Ports ports{&op, &clock, &pump, &os};
    ports.instance = &lock;
    ports.end = &end;
    ports.serial = &serial;
    ports.camera = &camera;
    ports.clipboard = &clipboard;
    ports.screen = &screen;
    ports.memory = &memory;
    ports.starter = &starter;
    Tester t(ports);
    t.st.program_folder = folder.path;
    QStringList simulatorProblems;
    setUpSimulator(camera, folder.path, t.st, simulatorProblems);
    registerAllEvents(t);

    WindowManager wm(t);
    registerWindows(wm);
    wm.build(QStringLiteral("MainWindow"));
    t.refreshView = [&wm] { wm.refreshAll(); };
    installJogKeys(t, wm.window(QStringLiteral("MainWindow")), [&wm] { wm.refreshAll(); });
    if (!StartUp(t)) return 1;
    wm.refreshAll();
    if (t.quitRequested) return 0;
    for (const QString& problem : simulatorProblems) op.message(problem, Operator::Icon::Warning);

    // An end signal closes the main window as its close box does.
    EndSignals signals([&wm, &t](int) {
        QWidget* w = wm.window(QStringLiteral("MainWindow"));
        if (w && !t.st.shutting_down) w->close();
    });
    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
    return app.exec();
}

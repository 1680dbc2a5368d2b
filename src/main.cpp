#include <QApplication>

#include "app/registry.h"
#include "app/startup.h"
#include "app/tester.h"
#include "platform/clock.h"
#include "platform/os_info.h"
#include "platform/qt_frame_sources.h"
#include "platform/v4l2_capture.h"
#include "ui/qt_ports.h"
#include "ui/window_manager.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);

    QtOperator op;
    SystemClock clock;
    QtEventPump pump;
    UnameOsQuery os;
    V4l2Capture camera;
    QtClipboardPicture clipboard;
    QtScreenSource screen;
    ProcMemoryGauge memory;
    Ports ports{&op, &clock, &pump, &os};
    ports.camera = &camera;
    ports.clipboard = &clipboard;
    ports.screen = &screen;
    ports.memory = &memory;
    Tester t(ports);
    registerAllEvents(t);

    WindowManager wm(t);
    registerWindows(wm);
    wm.build(QStringLiteral("MainWindow"));
    if (!StartUp(t)) return 0;
    wm.refreshAll();
    if (t.quitRequested) return 0;
    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
    return app.exec();
}

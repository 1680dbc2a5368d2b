#include <QApplication>

#include "app/registry.h"
#include "app/startup.h"
#include "app/tester.h"
#include "platform/clock.h"
#include "platform/os_info.h"
#include "platform/program_starter.h"
#include "ui/qt_ports.h"
#include "ui/window_manager.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);

    QtOperator op;
    SystemClock clock;
    QtEventPump pump;
    UnameOsQuery os;
    ProcessStarter starter;
    Tester t(Ports{&op, &clock, &pump, &os});
    t.ports.starter = &starter;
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

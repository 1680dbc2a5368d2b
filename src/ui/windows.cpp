#include "ui/window_manager.h"

void registerMainWindow(WindowManager& wm);
QWidget* buildMirror(Tester& t);

void registerWindows(WindowManager& wm) {
    registerMainWindow(wm);
    wm.add(QStringLiteral("MIRROR"), buildMirror);
void registerWorkInfoWindow(WindowManager& wm);
    registerWorkInfoWindow(wm);
void registerStageWindows(WindowManager& wm);
    registerStageWindows(wm);
}

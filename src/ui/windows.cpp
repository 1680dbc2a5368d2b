#include "ui/window_manager.h"
#include "ui/capture_windows.h"

void registerMainWindow(WindowManager& wm);
QWidget* buildMirror(Tester& t);

void registerWindows(WindowManager& wm) {
    registerMainWindow(wm);
    wm.add(QStringLiteral("MIRROR"), buildMirror);
void registerWorkInfoWindow(WindowManager& wm);
    registerWorkInfoWindow(wm);
void registerStageWindows(WindowManager& wm);
    registerStageWindows(wm);
    wm.add(QStringLiteral("CURPOS"), buildCurpos);
    wm.add(QStringLiteral("rifrate"), buildRifrate);
    wm.add(QStringLiteral("VIDEOSIZE"), buildVideoSize);
    wm.add(QStringLiteral("VIDEOQUAL"), buildVideoQuality);
}

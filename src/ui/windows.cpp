#include "ui/capture_windows.h"
#include "ui/window_manager.h"

void registerMainWindow(WindowManager& wm);
void registerWorkInfoWindow(WindowManager& wm);
void registerStageWindows(WindowManager& wm);
void registerDataWindow(WindowManager& wm);
void registerGraphWindow(WindowManager& wm);
void registerAutogWindow(WindowManager& wm);
void registerFigureWindow(WindowManager& wm);
void registerCompositeWindows(WindowManager& wm);
void registerConfigDialogs(WindowManager& wm);
void registerZonePmWindow(WindowManager& wm);
QWidget* buildMirror(Tester& t);

void registerWindows(WindowManager& wm) {
    registerMainWindow(wm);
    registerWorkInfoWindow(wm);
    registerStageWindows(wm);
    wm.add(QStringLiteral("MIRROR"), buildMirror);
    wm.add(QStringLiteral("CURPOS"), buildCurpos);
    wm.add(QStringLiteral("rifrate"), buildRifrate);
    wm.add(QStringLiteral("VIDEOSIZE"), buildVideoSize);
    wm.add(QStringLiteral("VIDEOQUAL"), buildVideoQuality);
    registerDataWindow(wm);
    registerGraphWindow(wm);
    registerAutogWindow(wm);
    registerFigureWindow(wm);
    registerCompositeWindows(wm);
    registerConfigDialogs(wm);
    registerZonePmWindow(wm);
}

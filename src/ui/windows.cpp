#include "ui/window_manager.h"
#include "ui/capture_windows.h"

void registerMainWindow(WindowManager& wm);

void registerWindows(WindowManager& wm) {
    registerMainWindow(wm);
    wm.add(QStringLiteral("CURPOS"), buildCurpos);
    wm.add(QStringLiteral("rifrate"), buildRifrate);
    wm.add(QStringLiteral("VIDEOSIZE"), buildVideoSize);
    wm.add(QStringLiteral("VIDEOQUAL"), buildVideoQuality);
}

#include "core/windows/curpos.h"
#include "core/windows/mirror.h"
#include "core/windows/rifrate.h"
#include "core/windows/videoqual.h"
#include "core/windows/videosize.h"
#include "ui/app_icon.h"
#include "ui/capture_windows.h"
#include "ui/history_window.h"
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
    installLyrnexIcon();
    registerMainWindow(wm);
    registerWorkInfoWindow(wm);
    registerStageWindows(wm);
    wm.add(MIRROR::window, buildMirror);
    wm.add(CURPOS::window, buildCurpos);
    wm.add(rifrate::window, buildRifrate);
    wm.add(VIDEOSIZE::window, buildVideoSize);
    wm.add(VIDEOQUAL::window, buildVideoQuality);
    registerDataWindow(wm);
    registerGraphWindow(wm);
    registerAutogWindow(wm);
    registerFigureWindow(wm);
    registerCompositeWindows(wm);
    registerConfigDialogs(wm);
    registerZonePmWindow(wm);
    registerHistoryWindow(wm);
}

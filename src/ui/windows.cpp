/*
 * Registers a builder for every window of the program and makes the main window the host of the
 * workspace. registerWindows installs the icon, then registers builders, some directly through
 * wm.add and the rest through register functions by area. enableWorkspace builds the main window
 * at once and hands WindowManager::enableWorkspace the two dock groups: the first stacked as tabs
 * at the right, the second in a row below.
 */
#include <QMainWindow>

#include "core/windows/autog.h"
#include "core/windows/compgf.h"
#include "core/windows/curpos.h"
#include "core/windows/data.h"
#include "core/windows/graph.h"
#include "core/windows/main_window.h"
#include "core/windows/menseido.h"
#include "core/windows/mirror.h"
#include "core/windows/rifrate.h"
#include "core/windows/videoqual.h"
#include "core/windows/videosize.h"
#include "core/windows/zonepm.h"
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

// registerWindows must have run first: without a builder for MainWindow::window, build returns
// null and no workspace is set up. A root that is not a QMainWindow also leaves every window free.
void enableWorkspace(WindowManager& wm, const QString& preferencesFile) {
    auto* host = qobject_cast<QMainWindow*>(wm.build(MainWindow::window));
    if (!host) return;
    // The plots and the automatic measurement beside the panel, the records
    // and the strip chart under it.
    wm.enableWorkspace(host,
                       {{&graph::window, &MENSEIDO::window, &AUTOG::window, &compgf::window},
                        {&DATA::window, &ZONEPM::window}},
                       preferencesFile);
}

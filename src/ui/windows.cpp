#include "ui/window_manager.h"

void registerMainWindow(WindowManager& wm);
void registerWorkInfoWindow(WindowManager& wm);

void registerWindows(WindowManager& wm) {
    registerMainWindow(wm);
    registerWorkInfoWindow(wm);
}

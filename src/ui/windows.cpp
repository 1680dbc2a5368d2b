#include "ui/window_manager.h"

void registerMainWindow(WindowManager& wm);
void registerDataWindow(WindowManager& wm);
void registerGraphWindow(WindowManager& wm);

void registerWindows(WindowManager& wm) {
    registerMainWindow(wm);
    registerDataWindow(wm);
    registerGraphWindow(wm);
}

#include "ui/window_manager.h"

void registerMainWindow(WindowManager& wm);
void registerStageWindows(WindowManager& wm);

void registerWindows(WindowManager& wm) {
    registerMainWindow(wm);
    registerStageWindows(wm);
}

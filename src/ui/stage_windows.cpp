/*
 * Registers the XYMOVE, MOTER and BACKL window builders with the WindowManager under each window's
 * id.
 */
#include "core/windows/backl.h"
#include "core/windows/moter.h"
#include "core/windows/xymove.h"
#include "ui/window_manager.h"

QWidget* buildXyMoveWindow(Tester& t);
QWidget* buildMoterDialog(Tester& t);
QWidget* buildBacklDialog(Tester& t);

void registerStageWindows(WindowManager& wm) {
    wm.add(XYMOVE::window, buildXyMoveWindow);
    wm.add(MOTER::window, buildMoterDialog);
    wm.add(BACKL::window, buildBacklDialog);
}

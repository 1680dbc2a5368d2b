#include "ui/window_manager.h"

QWidget* buildXyMoveWindow(Tester& t);
QWidget* buildMoterDialog(Tester& t);
QWidget* buildBacklDialog(Tester& t);

void registerStageWindows(WindowManager& wm) {
    wm.add(QStringLiteral("XYMOVE"), buildXyMoveWindow);
    wm.add(QStringLiteral("MOTER"), buildMoterDialog);
    wm.add(QStringLiteral("BACKL"), buildBacklDialog);
}

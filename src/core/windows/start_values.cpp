#include "core/windows/start_values.h"

#include "core/forms.h"
#include "core/windows/main_window.h"

void setControlStartValues(Forms& ui) {
    // The zone analysis of every frame runs while Check1 is ticked.
    ui[MainWindow::Check1].checked = 1;
    // The step-out check: direction, amount in thousandths of a millimetre,
    // repetitions and the pause between commands.
    ui[MainWindow::Text5].text = QStringLiteral("FX");
    ui[MainWindow::Text6].text = QStringLiteral("10");
    ui[MainWindow::Text7].text = QStringLiteral("100");
    ui[MainWindow::Text8].text = QStringLiteral("200");
    // Hidden from the start and never shown.
    ui[MainWindow::Label13].visible = false;
    ui[MainWindow::Label14].visible = false;
}

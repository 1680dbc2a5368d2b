#include "core/windows/start_values.h"

#include "core/forms.h"
#include "core/windows/main_window.h"

using namespace Qt::StringLiterals;

void setControlStartValues(Forms& ui) {
    // The zone analysis of every frame runs while Check1 is ticked.
    ui[MainWindow::Check1].checked = 1;
    // The step-out check: direction, amount in thousandths of a millimetre,
    // repetitions and the pause between commands.
    ui[MainWindow::Text5].text = u"FX"_s;
    ui[MainWindow::Text6].text = u"10"_s;
    ui[MainWindow::Text7].text = u"100"_s;
    ui[MainWindow::Text8].text = u"200"_s;
    // Hidden from the start and never shown.
    ui[MainWindow::Label13].visible = false;
    ui[MainWindow::Label14].visible = false;
}

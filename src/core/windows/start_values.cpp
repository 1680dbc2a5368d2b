#include "core/windows/start_values.h"

#include "core/forms.h"
#include "core/windows/autog.h"
#include "core/windows/main_window.h"
#include "core/windows/menseido.h"

using namespace Qt::StringLiterals;

void setControlStartValues(Forms& ui) {
    // The zone analysis of every frame runs while Check1 is ticked.
    ui[MainWindow::ZoneAnalysisOn].checked = 1;
    // The step-out check: direction, amount in thousandths of a millimetre,
    // repetitions and the pause between commands.
    ui[MainWindow::StepOutDirection].text = u"FX"_s;
    ui[MainWindow::StepOutAmount].text = u"10"_s;
    ui[MainWindow::StepOutRepeats].text = u"100"_s;
    ui[MainWindow::StepOutInterval].text = u"200"_s;
    // Hidden from the start and never shown.
    ui[MainWindow::HiddenLabel13].visible = false;
    ui[MainWindow::HiddenLabel14].visible = false;
    // The mirror as it stands in its cell until the operator says otherwise.
    ui[AUTOG::Rotation].text = u"0"_s;
    // The figure window reduces the zone records until a sweep is chosen.
    ui[MENSEIDO::Source].items = {u"ゾーン"_s, u"スキャン"_s, u"両方"_s};
    ui[MENSEIDO::Source].listIndex = 0;
}

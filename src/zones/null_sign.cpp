#include "zones/null_sign.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/numfmt.h"
#include "core/operator.h"
#include "core/tester.h"
#include "core/windows/main_window.h"

using namespace Qt::StringLiterals;

namespace {

void showFilter(Tester& t, bool on) {
    for (ControlId c :
         {MainWindow::Text9, MainWindow::Label28, MainWindow::Label29, MainWindow::Label30})
        t.ui[c].visible = on;
}

}  // namespace

void Check3_Click(Tester& t) {
    const int c = t.ui[MainWindow::Check3].checked;
    if (c != 0 && c != 1) return;  // the grey state changes nothing
    t.st.DFCHK = static_cast<std::int16_t>(c);
    showFilter(t, c == 1);
}

void ShowFilterControls(Tester& t) {
    const bool on = t.st.DFCHK == 1;
    t.ui[MainWindow::Check3].checked = on ? 1 : 0;
    showFilter(t, on);
}

void Text9_Change(Tester& t) {
    const QString text = t.ui[MainWindow::Text9].text;
    if (text.isEmpty()) return;
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // DFW holds the coefficient x 10 000 000 in 32 bits; a value that does not
    // fit is no usable coefficient, like text that is not a number.
    const double scaled = v * 10000000.0;
    if (!ok || !std::isfinite(v) || std::fabs(scaled) > std::numeric_limits<std::int32_t>::max()) {
        t.ports.op.message(u"数値(0.0～1.0）を入力して下さい。"_s);
        return;
    }
    const QString range = u"モアモア対策のパラメータの値は0.0から1.0まで"_s;
    // Each filter stage moves its value by the coefficient times the distance
    // to the new sample: below 0 or above 2 every step overshoots further and
    // the read-outs run away within seconds. Such a value is not taken.
    if (v < 0 || v > 2) {
        t.ports.op.message(range);
        return;
    }
    t.st.DFW = static_cast<std::int32_t>(roundHalfEven(scaled));
    if (v > 1) t.ports.op.message(range);
}

void Check2_Click(Tester& t) {
    const int c = t.ui[MainWindow::Check2].checked;
    if (c == 1) {
        t.st.GOSIGN = 1;
    } else if (c == 0) {
        t.st.GOSIGN = 0;
        t.ui[MainWindow::Label47].text.clear();
        t.ui[MainWindow::Label48].text.clear();
    }
}

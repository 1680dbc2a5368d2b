/*
 * Holds four start-up steps of the frame loop, each reading the mode flag G_CUT_F: the
 * image-source controls, the composite and grab state, the screen-grab position window, and Timer1
 * last.
 */
#include "capture/capture_startup.h"

#include "capture/capture_devices.h"
#include "core/tester.h"
#include "core/windows/curpos.h"
#include "core/windows/main_window.h"
#include "core/windows/rifrate.h"

using namespace Qt::StringLiterals;

void StartupImageSource(Tester& t) {
    Form& m = t.main();
    if (t.st.G_CUT_F != 0) {
        m[MainWindow::Combo1].visible = false;
        m[MainWindow::Label25].visible = false;
        m[MainWindow::Label26].visible = false;
        Form& r = t.ui[rifrate::window];
        r[rifrate::Label3].visible = false;
        r[rifrate::Text2].visible = false;
    } else {
        ListCaptureDevices(t);
        m[MainWindow::Combo1].visible = true;
    }
}

void StartupFrameState(Tester& t) {
    // The composite counts the saved gc_n frames; with cmp_cnt at 0, the first CompositeStep
    // clears the sums.
    t.capture.cmp_m = t.st.gc_n;
    t.capture.cmp_cnt = 0;
    t.capture.cmp_onoff = 0;
    t.capture.cpfix = 0;
}

void StartupGrabWindow(Tester& t) {
    // Only G_CUT_F equal to 1 opens the grab window, although StartupImageSource treats any
    // non-zero value as screen-grab mode.
    if (t.st.G_CUT_F != 1) return;
    t.capture.pnt = 0;
    t.capture.fix_f = 0;
    Form& cp = t.ui[CURPOS::window];
    cp[CURPOS::Label7].text = u"マウス"_s;
    cp.shown = true;
}

void StartupFrameTimer(Tester& t) {
    Control& timer = t.ui[MainWindow::Timer1];
    // The settings reader set the interval already; setting it again here keeps
    // the loop running at rf_rate whatever ran before.
    timer.value = t.st.rf_rate;
    timer.enabled = true;
    t.ui[MainWindow::Label33].text = u"off"_s;
}

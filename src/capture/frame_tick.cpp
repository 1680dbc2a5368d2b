#include "capture/frame_tick.h"

#include "capture/composite.h"
#include "capture/frame_sources.h"
#include "capture/profile.h"
#include "core/tester.h"
#include "core/windows/main_window.h"
#include "export/image_files.h"
#include "platform/clock.h"
#include "platform/event_pump.h"
#include "zones/zone_analysis.h"

void FrameTick(Tester& t) {
    TesterState& st = t.st;
    if (t.capture.in_tick) return;
    t.capture.in_tick = true;

    const bool unseen = AcquireFrame(t);

    Form& m = t.main();
    const int r = m[MainWindow::Rad].value;
    // The profile and its filter follow frames, not ticks: a camera's frame
    // handed out again is not filtered twice.
    if (unseen)
        SampleProfile(st, t.capture, t.frame, m[MainWindow::Xmirr].value,
                      m[MainWindow::Ymirr].value, r);
    if (st.KIDOGF == 1) {
        // The test profile is made anew at every tick, as from a new frame.
        SimulatedProfile(st, r);
        st.frame_new = true;
        st.frame_ms = t.ports.clock.monotonicMs();
    }
    SetZoneValues(st, m[MainWindow::band].value);
    if (m[MainWindow::Check1].checked != 0) {
        ZoneAnalysis(t, [&t] { CompositeTick(t); });
        // A save asked for with IMAGE ("元画像") is served at the end of the
        // analysed frame, so that the file holds the picture the operator
        // sees, this frame's circle and zone markers included.
        ServeImageRequest(t);
    }

    t.capture.rcnt += 1;
    t.ports.pump.processEvents();
    t.capture.in_tick = false;
}

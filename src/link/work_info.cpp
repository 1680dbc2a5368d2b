#include "link/work_info.h"

#include "core/tester.h"
#include "core/windows/main_window.h"
#include "core/windows/workinf.h"

using namespace Qt::StringLiterals;

namespace {
Form& workInfo(Tester& t) { return t.ui[WORKINF::window]; }
}  // namespace

void WORK_INF_DISP(Tester& t) {
    if (t.st.WORK_INF_FLG == 1) {
        t.st.WORK_INF_FLG = 0;
        workInfo(t).shown = false;
    } else {
        t.st.WORK_INF_FLG = 1;
        workInfo(t).shown = true;
    }
}

void StartUpWorkInfo(Tester& t) {
    if (t.st.WORK_INF_FLG == 1) workInfo(t).shown = true;
}

void registerWorkInfoEvents(Tester& t) {
    workInfo(t).caption = u"内部データ表示"_s;
    t.events.on(MainWindow::WORK_INF_DISP, Event::Click, [&t] { WORK_INF_DISP(t); });
    t.events.on(WORKINF::Command1, Event::Click, [&t] {
        t.st.WORK_INF_FLG = 0;
        workInfo(t).shown = false;
    });
    // The close box hides the window and leaves WORK_INF_FLG as it was, so
    // the window comes back at the next start: no Close handler here.
}

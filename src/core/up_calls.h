#pragma once

#include <functional>

// Calls from a subsystem to one above it in the include order, where a direct
// include would close a cycle between folders (the link sits below the stage,
// yet its port-opening sequence shows the stage's motor settings). Each member
// is named after the operation it runs and set beside it: MOTERZ_Click in app/registry.cpp,
// RecordsChanged in reduce/figure_window.cpp, the session's in session/session_save.cpp. A call no
// one has set does nothing (a test rig).
struct UpCalls {
    std::function<void()> MOTERZ_Click;    // stage: show MOTER, then MOT_CALC
    std::function<void()> RecordsChanged;  // reduce: the figure window follows the records
    // session: the records went to a LIST file or a workbook; their session file follows.
    std::function<void()> RecordsSaved;
    // session: an automatic run or a sweep ended; its session file is written.
    std::function<void()> MeasurementEnded;
    // session: the crash journal follows the records (taken, cancelled, cleared).
    std::function<void()> RecordsJournal;

    static void run(const std::function<void()>& f) {
        if (f) f();
    }
};

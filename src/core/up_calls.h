#pragma once

#include <functional>

// Calls from a subsystem to one above it in the include order, where a direct
// include would close a cycle between folders (the link sits below the stage,
// yet its port-opening sequence shows the stage's motor settings). Each member
// is named after the operation it runs and set beside it: MOTERZ_Click in app/registry.cpp,
// RecordsChanged in reduce/figure_window.cpp. A call no one has set does nothing (a test rig).
struct UpCalls {
    std::function<void()> MOTERZ_Click;    // stage: show MOTER, then MOT_CALC
    std::function<void()> RecordsChanged;  // reduce: the figure window follows the records

    static void run(const std::function<void()>& f) {
        if (f) f();
    }
};

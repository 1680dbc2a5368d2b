#pragma once

class Tester;

// The internal-data window WORKINF: knife positions, the last exchange, the
// command history and the echoes, for the operator who watches the link.

inline constexpr const char* kWorkInfoForm = "WORKINF";

// WORK_INF_DISP: closes the window when WORK_INF_FLG is 1, else opens it.
void WORK_INF_DISP(Tester& t);
// Start-up step 19, first window: WORKINF when WORK_INF_FLG is 1.
void StartUpWorkInfo(Tester& t);

// The menu item WORK_INF_DISP and the window's button "非表示".
void registerWorkInfoEvents(Tester& t);

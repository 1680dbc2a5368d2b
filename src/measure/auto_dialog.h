#pragma once

#include <optional>

#include "measure/auto_measure.h"

class Tester;

// The dialog AUTOG "自動測定": the settings of the automatic measurement, its
// start in the normal and the two test modes, its stop and its progress.

// Opens the dialog and shows the settings in its boxes (AUTOEX).
void AutogLoad(Tester& t);

// "設定": stores the boxes in the settings and checks them; false (and the
// invalid-settings flag set) when a check failed. Values that are numbers are
// stored even then; a box that holds no 16-bit whole number keeps its setting.
bool AutogSet(Tester& t);

// "自動測定開始": the start delay of Text7, "設定", then auto_Click. Nothing when
// the delay is not a whole number of 0 to 32 seconds or the settings failed.
// The outcome of the run, or nothing when no run was made.
std::optional<AutoOutcome> AutogStart(Tester& t);

// "テストモード１" (test_mode = 1) and "テストモード２": kidog_Click, then as
// "自動測定開始".
std::optional<AutoOutcome> AutogTestMode(Tester& t, int mode);

// The largest length of the ENSOUND text; the sound folder may be 50 more.
inline constexpr int sound_apl = 27;

void registerAutoEvents(Tester& t);

#pragma once

class Tester;

// The frame loop's pieces of the start-up sequence, in the order start-up
// calls them.

// Image source: in screen-grab mode Combo1, Label25, Label26 and the preview
// rate of rifrate are hidden; otherwise the capture devices are listed and
// Combo1 shown.
void StartupImageSource(Tester& t);

// Frame state: the composite counts gc_n frames and is off and empty; the
// screen grab is not fixed.
void StartupFrameState(Tester& t);

// In screen-grab mode: the grab follows the mouse, nothing is saved, and the
// CURPOS window is shown.
void StartupGrabWindow(Tester& t);

// The last step: Timer1 enabled at rf_rate, the frame-rate
// meter shown off.
void StartupFrameTimer(Tester& t);

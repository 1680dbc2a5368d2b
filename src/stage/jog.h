#pragma once

#include <cstdint>

#include "link/controller_link.h"

class Tester;

// Arrow key codes and the modifier state of a key press.
inline constexpr int kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40;
inline constexpr int kShift = 1, kCtrl = 2, kAlt = 4;

// The keyboard step: Ctrl alone raises the last amount of the axis tenfold
// (up to 1000), Alt alone lowers it tenfold (down to 1 for X, 10 for Y); any
// other amount or modifier repeats it. The sign of m is kept (0 counts as
// negative); an amount beyond ±1000 becomes 0.
std::int32_t KEY_STEP(std::int32_t m, char axis, int shift);

// One jog of `amount` thousandths of a millimetre on axis 'X' or 'Y', as its
// jog button makes it (XXNN, YYNN: the take-up follows X minus and Y plus),
// with the outcome of the move.
LinkOutcome jog(Tester& t, char axis, std::int16_t amount);

// A key press in the main window (or passed on from WORKINF). The arrow keys
// move the stage by the keyboard step as a jog button would (XXNN, YYNN: the
// take-up follows X minus and Y plus), a step of 0 becoming the axis's first
// Ctrl step (0.001 mm for X, 0.010 mm for Y); the key's step stays the axis's
// amount afterwards. Returns whether the key was an arrow.
bool KeyDown(Tester& t, int keyCode, int shift);

// "XY移動": closes XYMOVE when disp_xy is 1, otherwise opens it.
void XYMENU_Click(Tester& t);

// Shows XYMOVE with its scroll bars copied from the main window; start-up
// calls it when disp_xy is 1.
void XYMOVE_Show(Tester& t);

// The jog buttons, origin return and reset of the main window, XYMENU and
// the buttons and scroll bars of XYMOVE.
void registerJogEvents(Tester& t);

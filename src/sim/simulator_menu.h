#pragma once

class Tester;

// The simulator's menu entry: the mirror turned by hand in its cell, as a
// maker turns it between two measurements for the astigmatism.

// Turns the simulated mirror a further kTurnDegrees (from 315 back to 0),
// offers the new rotation in AUTOG's box for the next measurement and tells
// the operator; without the simulated mirror in use, says so.
void SIM_ROT_Click(Tester& t);
inline constexpr double kTurnDegrees = 45;

void registerSimulatorEvents(Tester& t);

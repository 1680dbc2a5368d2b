#pragma once

class Tester;

// The step-out check of the main window: one relative move of one motor,
// repeated at a fixed interval, so that the operator can watch the stage for
// lost steps. Text5 holds the direction code ("FX", "RX", "FY", "RY"), Text6
// the amount in thousandths of a millimetre, Text7 the number of moves and
// Text8 the interval in milliseconds; Timer3 makes one move per tick.

// "脱調チェック": checks the four boxes and starts Timer3 from a count of 0;
// while the check runs, a click stops it.
void StepOutCheck_Click(Tester& t);

// Stops a running check (the button again, or MAN).
void StopStepOut(Tester& t);

// One tick of Timer3: one complete move (position, command, reply, take-up);
// the timer stops at the last move or after a move that did not go through
// (refused, timed out or failed on the line). A tick that
// falls due while a move or a message is still in progress is skipped.
void StepOutTick(Tester& t);

// The button Command1 and Timer3 of the main window.
void registerStepOutEvents(Tester& t);

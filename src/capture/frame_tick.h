#pragma once

class Tester;

// One pass of the frame loop (Timer1): take a frame from the chosen source,
// when it is a new frame sample and filter the profile along row Ymirr, the simulated profile in
// its test mode, the zone values and their differences (what the measurement reads, whatever the
// display shows); while Check1 is ticked the zone analysis with the frame composite, then a waiting
// save of the displayed image; count the tick and let waiting window events run. A tick asked for
// while one runs (from those window events) is dropped.
void FrameTick(Tester& t);

#pragma once

class Tester;

// One pass of the frame loop (Timer1): take a frame from the chosen source,
// sample and filter the profile along row Ymirr, the simulated profile in its
// test mode, the six zone values, the zone analysis while Check1 is ticked,
// count the tick and let waiting window events run. A tick asked for while one
// runs (from those window events) is dropped.
void FrameTick(Tester& t);

#pragma once

class Tester;

// Step one of the frame tick: the frame from the screen in screen-grab mode,
// otherwise from the camera and the clipboard.
//
// The camera hands its current frame to the program's own clipboard slot; the
// desktop's clipboard is never written, so whatever the operator copied there
// survives. The clipboard step takes the camera's frame when it gave one and
// otherwise the picture on the desktop clipboard, black when there is none.
//
// The frame's number and capture time go to frame_seq and frame_ms, and
// frame_new says whether it is a frame not seen before: a camera's frame
// handed out again is not; a picture the program took itself (the screen, the
// clipboard) always is, taken now. With the clipboard step stopped (C_stop)
// nothing new comes. False when the frame is a camera's frame handed out
// again, whose profile has been taken already.
bool AcquireFrame(Tester& t);

// The screen-grab source when the position is not fixed: checks the free
// memory against RMEM (too little: Timer1 slows to 3000 ms and nothing is
// grabbed), takes the position from the mouse, a saved position or the CURPOS
// scroll bars, saves a position the mouse has rested on for more than cmax
// ticks, and copies the 320 x 240 region there.
void GrabScreen(Tester& t);

// Timer1 interval while free memory is short in screen-grab mode.
inline constexpr int kLowMemoryIntervalMs = 3000;

#pragma once

#include <cstdint>
#include <functional>

class Tester;
struct TesterState;

// The frames of one reading. A camera hands out its latest frame whenever it
// is asked, the same one again until the next comes, and a frame exposed
// while the stage still moved or rang shows a knife that is not where it
// stops. A reading therefore takes only frames not seen before, exposed once
// the settle time after the move has passed.

// The settle time of a reading: SETTLE ms after a move; none in test mode,
// where nothing moves.
std::int32_t ReadingSettleMs(const TesterState& s);

// Runs frame ticks until `count` new frames, exposed `settleMs` or more after
// the call (the move's echo has come before it), have been analysed, calling
// `onFrame` after each of them. Between ticks the clock sleeps a little and
// the window's events run (the frame tick lets them), so the window stays
// alive. In screen-grab mode each frame taken is followed by the frame
// interval rf_rate, as the grab needs. When no new frame comes for a second
// the operator is told "カメラから新しい画像が届きません", the run is asked to
// stop (JIDOUF 0) and the result is false; likewise false, without a word,
// when the program is ending. Nothing is read for a count of 0.
bool TakeFreshFrames(Tester& t, int count, std::int32_t settleMs,
                     const std::function<void()>& onFrame = {});

// The time without a new frame after which a reading gives up.
inline constexpr int kCameraSilentMs = 1000;
inline constexpr const char* kCameraSilent = "カメラから新しい画像が届きません";

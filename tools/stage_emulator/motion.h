#pragma once

#include <deque>
#include <string>

#include "board.h"
#include "stage.h"

// The simulated tester's stage over time: the board's command interpreter
// and the two axes behind it. A move letter starts both motors from where they
// stand towards the board's new pulse positions, at constant speed over the
// time the board is busy with it; the carriage follows the motor, taking up
// the play of its nut on the way. The knife's true position can be asked for
// any moment of the last moves, so a camera can see the knife where it stood
// while a frame was exposed.
//
// The pseudo-terminal emulator runs it on the real clock (scaled); the
// in-process stage of the tests and studies on the program's clock.
class StageMotion {
public:
    // The knife as the camera sees it: X across the beam, Y along the axis,
    // millimetres from the centre of curvature of the mirror's centre.
    struct Knife {
        double x = 0;
        double y = 0;
    };

    StageMotion(StageAxis x, StageAxis y) : x_(x), y_(y), endX_(x), endY_(y) {}

    // One character received at `nowMs`. The reply is the board's; a move's
    // motion lasts its delayMs times `timeScale` from `nowMs` on. The board
    // answers when the motion has ended.
    Board::Reply feed(char c, double nowMs, double timeScale = 1.0);

    // Where the knife stands at `ms`: before the first move remembered, at
    // its start; during a move, on its way; after the last, where it ended.
    Knife knifeAt(double ms) const;
    // Where the knife stands once every move has ended.
    Knife knifeAtRest() const { return {endX_.knife(), endY_.knife()}; }
    // When the last move ends (ms of the clock given to feed).
    double motionEndMs() const { return moves_.empty() ? 0.0 : moves_.back().t1; }

    const Board& board() const { return board_; }

private:
    // One move: the axes as they stood at its start and where the motors went.
    struct Move {
        double t0 = 0, t1 = 0;
        StageAxis x, y;
        double toX = 0, toY = 0;  // motor mm at the end
    };
    static Knife during(const Move& m, double ms);

    Board board_;
    StageAxis x_, y_;        // as they stood before the first remembered move
    StageAxis endX_, endY_;  // once every move has ended
    std::deque<Move> moves_;
};

// The published position file's line for a knife position: "X Y" in mm, six
// decimals.
std::string positionLine(const StageMotion::Knife& k);

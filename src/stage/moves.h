#pragma once

#include <QString>
#include <cstdint>

#include "link/controller_link.h"

class Tester;

// The knife position model and the move commands of the stage controller.
// Positions are millimetres from the origin (POS_*_MM) and motor pulses
// (POS_*_PLS); requests are thousandths of a millimetre. The controller holds
// one pulse count (SV_MV) and one direction (LAST_DIR) for both motors, so a
// command carries them only when they change: C1600FX, C2RX, FX, X.

// The most pulses one move command can carry.
inline constexpr std::int32_t kMaxMovePulses = 32767;

// Update the position by n thousandths of a millimetre and build the command
// (returned, and left in CMD_TEXT for the read-outs); nothing is sent.
QString X_MOVE(Tester& t, std::int32_t n);
QString Y_MOVE(Tester& t, std::int32_t n);

// Build the command for a pulse difference d on axis 'X' or 'Y' (returned,
// and left in CMD_TEXT) and add it to the history. A difference beyond
// kMaxMovePulses is split: the command carries kMaxMovePulses and the rest
// waits in move_rest for MOVE_SEND.
QString MOVE_CMD(Tester& t, std::int32_t d, char axis);

// Send cmd (and the rest of a split move) unless in test mode, then show the
// position read-outs. The rest is dropped after a part that was not sent. The
// position is not corrected here whatever the outcome; the complete moves
// below do that. The outcome is that of the last part sent; in test mode
// nothing goes out and the move counts as sent.
LinkOutcome MOVE_SEND(Tester& t, const QString& cmd);

// Backlash take-up: a step back and forth so the final approach is made with
// the direction letter "F". Nothing while BACKF_SB is 0 (Sent then). The
// outcome is that of the last step made.
LinkOutcome X_SB_BR(Tester& t);
LinkOutcome Y_SB_BR(Tester& t);

// One complete relative move with the take-up after a negative X or a
// positive Y amount. These, the take-up and the origin return leave the
// position and its read-outs as they were when the move is refused before any
// byte reached the controller (port not opened, device gone); the take-up
// follows only a move that went through, and stops at a step that did not.
// The outcome is that of the last exchange made (the take-up's when it ran);
// Refused (Busy) without a byte sent while another move or exchange is on its
// way (MoveGuard).
LinkOutcome XXNN(Tester& t, std::int16_t nn);
LinkOutcome YYNN(Tester& t, std::int16_t nn);

// Drive the axis back to pulse 0 ("原点戻").
void Zero_Rtn_X(Tester& t);
void Zero_Rtn_Y(Tester& t);

// Declare the present place the origin ("原点ﾘｾｯﾄ"); nothing is sent.
void G_RES(Tester& t);

// The stage lines of the internal-data window (while WORK_INF_FLG is 1).
void STAGE_INF(Tester& t);

// Label18 (X) and Label17 (Y) of the main window.
void showPosition(Tester& t);

// Guards a complete move: a move requested while another move or any other
// exchange is on its way to the controller (a handler run from inside an
// exchange) is dropped, so the position model never runs ahead of what was sent.
class MoveGuard {
public:
    explicit MoveGuard(Tester& t);
    ~MoveGuard();
    MoveGuard(const MoveGuard&) = delete;
    MoveGuard& operator=(const MoveGuard&) = delete;
    bool acquired() const { return acquired_; }

private:
    Tester& t_;
    bool acquired_;
};

#pragma once

#include "core/control_id.h"

// XYMOVE "XＹ": jog buttons, record and zone buttons, copies of the mirror scroll bars.
// clang-format off
#define LYRNEX_XYMOVE_CONTROLS(X) X(Label5) X(Label6) X(Command1) X(Command2) X(Command3) X(Command4) X(Command5) X(Command6) X(Command7) X(Command8) X(Command9) X(Command10) X(Command11) X(Command12) X(Command13) X(Command14) X(Command15) X(Command16) X(Command17) X(Command18) X(Command19) X(Command20) X(Command21) X(Command22) X(Label1) X(Label2) X(Label3) X(Label4) X(band8) X(Xmirr8) X(Ymirr8) X(Rad8)
// clang-format on

LYRNEX_WINDOW(XYMOVE, LYRNEX_XYMOVE_CONTROLS)

#pragma once

#include "core/control_id.h"

// MINMAX "モーター速度": the four motor speeds, the brake and reset choices, notes.
// clang-format off
#define LYRNEX_MINMAX_CONTROLS(X) \
    X(Text1, MaxSpeedX) X(Text2, MinSpeedX) X(Text3, MaxSpeedY) X(Text4, MinSpeedY) \
    X(Label6, UnitNote) X(Check1, SendAtOpen) X(Check2, Brake) X(Check3, SendReset) \
    X(Command1, Apply) X(Command2, Close) X(Label5, Notes)
// clang-format on

LYRNEX_WINDOW(MINMAX, LYRNEX_MINMAX_CONTROLS)

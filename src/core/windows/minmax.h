#pragma once

#include "core/control_id.h"

// MINMAX "モーター速度": the four motor speeds, the brake and reset choices, notes.
// clang-format off
#define LYRNEX_MINMAX_CONTROLS(X) \
    X(Text1) X(Text2) X(Text3) X(Text4) X(Label6) X(Check1) X(Check2) X(Check3) X(Command1) X(Command2) X(Label5)
// clang-format on

LYRNEX_WINDOW(MINMAX, LYRNEX_MINMAX_CONTROLS)

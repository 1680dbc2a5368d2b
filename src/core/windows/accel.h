#pragma once

#include "core/control_id.h"

// ACCEL "加速データ": the acceleration table, the X offset, its check report, notes.
// clang-format off
#define LYRNEX_ACCEL_CONTROLS(X) \
    X(Label2) X(Text1) X(Label1) X(Text2) X(Label5) X(Check1) X(Check2) X(Command1) X(Command2) X(Command3) X(Label3) X(Label4)
// clang-format on

LYRNEX_WINDOW(ACCEL, LYRNEX_ACCEL_CONTROLS)

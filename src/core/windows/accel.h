#pragma once

#include "core/control_id.h"

// ACCEL "加速データ": the acceleration table, the X offset, its check report, notes.
// clang-format off
#define LYRNEX_ACCEL_CONTROLS(X) \
    X(Label2, TableCaption) X(Text1, Table) X(Label1, OffsetCaption) X(Text2, OffsetX) \
    X(Label5, OffsetSignNote) X(Check1, Brake) X(Check2, SendReset) X(Command1, CheckTable) \
    X(Command2, SendTable) X(Command3, End) X(Label3, CheckReport) X(Label4, Notes)
// clang-format on

LYRNEX_WINDOW(ACCEL, LYRNEX_ACCEL_CONTROLS)
